// The origin of a drawing for cutting machines: the cut line's base left
// corner, with the whole cut line right of it and above it.
#include "template/geometry/drawing_origin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "template/geometry/cut_line.h"
#include "template/geometry/sewing_line.h"
#include "template/geometry/vent.h"
#include "tests/support/canopy_values.h"

namespace canopex::templates {
namespace {

// For every gore, with a vent or none, the corner is a point of the cut line,
// at its base and furthest left: the drawing starts there.
TEST(DrawingOrigin, IsTheBasesLeftCorner) {
  for (const double vent : {0.0, 0.5, 20.0}) {
    const program::CanopyData run = testing_support::canopyFor(80, 6, 7.5);
    const Polygon cut =
        *growCutLine(sampleSewingLine(run, *ventCut(run.diameter, vent), 100000), {5, 10});
    const PlanePoint corner = baseLeftCorner(cut);
    double nearest = 1e300;
    for (const PlanePoint& p : cut) {
      EXPECT_GE(p.u, corner.u) << vent;
      EXPECT_GE(p.v, corner.v) << vent;
      nearest = std::min(nearest, std::hypot(p.u - corner.u, p.v - corner.v));
    }
    EXPECT_LT(nearest, 0.001) << "a corner of the cut line itself, vent " << vent;
  }
}

}  // namespace
}  // namespace canopex::templates
