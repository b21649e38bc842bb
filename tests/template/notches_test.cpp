// Notches at the report's points: each a small triangle with its base on the
// cut line and its tip inside it, short of the sewing line, square to it.
#include "template/geometry/notches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "template/geometry/cut_line.h"
#include "program/gore_half_width.h"
#include "template/geometry/plane.h"
#include "tests/support/canopy_values.h"
#include "tests/support/outline_distance.h"
#include "tests/support/single_values.h"

namespace canopex::templates {
namespace {

using testing_support::canopyFor;
using testing_support::distanceToOutline;
using testing_support::distanceToSegment;
using testing_support::valueOf;

bool inside(PlanePoint p, const Polygon& polygon) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PlanePoint a = polygon[i], b = polygon[j];
    if ((a.u > p.u) != (b.u > p.u) && p.v < (b.v - a.v) * (p.u - a.u) / (b.u - a.u) + a.v) {
      in = !in;
    }
  }
  return in;
}

struct NotchCase {
  float diameter, gores, spacing;
  double seam;
  std::size_t notches;
};

TEST(Notches, CrossTheCutLineAtEachReportPoint) {
  for (const NotchCase& c : {NotchCase{80, 6, 7.5, 5, 18}, NotchCase{60, 8, 5, 8, 20},
                             NotchCase{80, 6, 7.5, 0, 18},
                             // 0.05 cm apart: one notch a millimetre, every other point.
                             NotchCase{10, 3, 0.05f, 5, 2 * 79}}) {
    const program::CanopyData run = canopyFor(c.diameter, c.gores, c.spacing);
    const SewingLine line = sampleSewingLine(run, std::nullopt, 100000);
    const std::vector<arithmetic::Single> xs = program::reportPointPositions(run);
    const Polygon cut = *growCutLine(line, {c.seam, 10});
    const Polygon sewing = sewingOutline(line);
    const double lowest = extentOf(cut).uMin;
    const std::vector<Notch> notches = notchesAt(line, xs, c.seam, c.seam, lowest);
    EXPECT_EQ(notches.size(), c.notches) << c.diameter << " " << c.spacing;
    for (std::size_t k = 0; k < notches.size(); ++k) {
      const Notch& n = notches[k];
      EXPECT_LT(distanceToOutline(n.before, cut), 0.02) << "notch " << k;
      EXPECT_LT(distanceToOutline(n.after, cut), 0.02) << "notch " << k;
      EXPECT_TRUE(inside(n.tip, cut)) << "notch " << k;
      EXPECT_GE(n.before.u, lowest - 1e-9);
      if (c.seam > 0) {
        // In the allowance, no deeper than half of it.
        EXPECT_FALSE(inside(n.tip, sewing)) << "notch " << k;
        EXPECT_NEAR(distanceToOutline(n.tip, sewing), c.seam - std::min(1.5, c.seam / 2), 0.02)
            << "notch " << k;
      }
    }
    // The first pair at the base, at the base's half-width plus the seam.
    ASSERT_GE(notches.size(), 2u);
    const double base = valueOf(line.points.front().halfWidth) * 10;
    EXPECT_NEAR(notches[0].before.v, base + c.seam, 0.01);
    EXPECT_NEAR(notches[1].before.v, -(base + c.seam), 0.01);
  }
}

}  // namespace
}  // namespace canopex::templates
