// The origin of a drawing for cutting machines: the cut line's base left
// corner, with the whole cut line right of it and above it.
#include "template/geometry/drawing_origin.h"

#include <gtest/gtest.h>

#include <optional>

#include "template/geometry/cut_line.h"
#include "template/geometry/sewing_line.h"
#include "template/geometry/vent.h"
#include "tests/support/canopy_values.h"

namespace canopex {
namespace {

TEST(DrawingOrigin, IsTheBasesLeftCorner) {
  // A slanted piece: the lowest point is not the leftmost.
  const Polygon piece{{-3, 2}, {-3, 9}, {10, 5}, {4, -1}};
  const PlanePoint corner = baseLeftCorner(piece);
  EXPECT_EQ(corner.u, -3);
  EXPECT_EQ(corner.v, 2);
  EXPECT_EQ(baseLeftCorner({}).u, 0);
}

TEST(DrawingOrigin, PutsEveryGoreInThePositiveQuadrant) {
  for (const double vent : {0.0, 0.5, 20.0}) {
    const CanopyData run = testing_support::canopyFor(80, 6, 7.5);
    const Polygon cut =
        *growCutLine(sampleSewingLine(run, *ventCut(run.diameter, vent), 100000), {5, 10});
    const PlanePoint corner = baseLeftCorner(cut);
    const Extent e = extentOf(cut);
    EXPECT_EQ(corner.u, e.uMin) << vent;
    EXPECT_EQ(corner.v, e.vMin) << vent;
  }
}

}  // namespace
}  // namespace canopex
