// Notches at the report's points: each crosses the cut line, stops short of
// the sewing line, and points back at its report point square to the line.
#include "template/geometry/notches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "template/geometry/cut_line.h"
#include "tests/support/canopy_values.h"
#include "tests/support/single_values.h"

namespace canopex {
namespace {

using testing_support::canopyFor;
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
    const CanopyData run = canopyFor(c.diameter, c.gores, c.spacing);
    const SewingLine line = sampleSewingLine(run, std::nullopt, 100000);
    const std::vector<Single> xs = reportPointPositions(run);
    const Polygon cut = growCutLine(line, {c.seam, 10});
    const std::vector<Notch> notches = notchesAt(line, xs, c.seam);
    EXPECT_EQ(notches.size(), c.notches) << c.diameter << " " << c.spacing;
    for (std::size_t k = 0; k < notches.size(); ++k) {
      const Notch& n = notches[k];
      EXPECT_FALSE(inside(n.outside, cut)) << "notch " << k;
      if (c.seam > 0) {
        EXPECT_TRUE(inside(n.inside, cut)) << "notch " << k;
      }
      // Short of the sewing line: its inner end at half the allowance at least.
      const double du = n.outside.u - n.inside.u, dv = n.outside.v - n.inside.v;
      EXPECT_NEAR(std::hypot(du, dv), c.seam + 1.5 - std::max(c.seam - 1.5, c.seam / 2), 1e-9);
    }
    // The first pair at the base, across the base's half-width plus the seam.
    ASSERT_GE(notches.size(), 2u);
    const double base = valueOf(line.points.front().halfWidth) * 10;
    EXPECT_NEAR(notches[0].outside.v, base + c.seam + 1.5, 1e-3);
    EXPECT_NEAR(notches[1].outside.v, -(base + c.seam + 1.5), 1e-3);
    EXPECT_NEAR(notches[0].outside.u, 0, 0.05);
  }
}

}  // namespace
}  // namespace canopex
