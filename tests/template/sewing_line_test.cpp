// The sewing line's samples: the report's own points with the report's own
// half-widths, a sample at least every millimetre, the apex or the vent's edge
// at the end.
#include "template/geometry/sewing_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "tests/support/canopy_values.h"
#include "tests/support/single_values.h"

namespace canopex::templates {
namespace {

using testing_support::single;
using testing_support::canopyFor;
using testing_support::valueOf;

struct ReportPoint {
  float x;
  double y;  // the exact Single that the report prints; NaN: only the x is checked
};

struct ReportCase {
  const char* name;
  float diameter, gores, spacing;
  std::vector<ReportPoint> points;  // some of the report's point lines
  double apex;                      // the x of its apex line
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class SewingLineAtReportPoints : public ::testing::TestWithParam<ReportCase> {};

TEST_P(SewingLineAtReportPoints, HoldsTheReportsHalfWidthsAndEndsAtItsApex) {
  const ReportCase& c = GetParam();
  const SewingLine line = sampleSewingLine(canopyFor(c.diameter, c.gores, c.spacing), {}, 100000);
  ASSERT_GE(line.points.size(), 2u);
  for (const ReportPoint& expected : c.points) {
    bool found = false;
    for (const GorePoint& p : line.points) {
      if (p.x == single(expected.x)) {
        if (!std::isnan(expected.y)) {
          EXPECT_EQ(valueOf(p.halfWidth), expected.y) << "x = " << expected.x;
        }
        found = true;
      }
    }
    EXPECT_TRUE(found) << "no sample at the report's x = " << expected.x;
  }
  EXPECT_EQ(valueOf(line.points.back().x), c.apex);
  EXPECT_EQ(valueOf(line.points.back().halfWidth), 0.0);
  EXPECT_FALSE(line.endsAtVent);
  for (std::size_t i = 1; i < line.points.size(); ++i) {
    const double step = valueOf(line.points[i].x) - valueOf(line.points[i - 1].x);
    ASSERT_GT(step, 0) << "at sample " << i;
    ASSERT_LE(step, 0.1 + 1e-6) << "at sample " << i;  // cm: a millimetre
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SewingLineAtReportPoints,
    ::testing::Values(ReportCase{"d60_g8_s5",
                                 60,
                                 8,
                                 5,
                                 {{0, 11.780962944030762},
                                  {5, 11.617719650268555},
                                  {10, 11.13250732421875},
                                  {25, 7.921674728393555},
                                  {45, 0.8333672285079956}},
                                 47.12385177612305},
                      ReportCase{"d80_g6_s7_5",
                                 80,
                                 6,
                                 7.5,
                                 {{0, 20.943933486938477}, {60, 1.4815417528152466}},
                                 62.83180236816406},
                      // x = 2.5 is not on the millimetre grid's Single: the report's own sum is.
                      ReportCase{"d10_g3_s0_1",
                                 10,
                                 3,
                                 0.1f,
                                 {{2.499999761581421f, NAN}, {7.799994945526123f, NAN}},
                                 7.853975296020508}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SewingLineToVent, EndsAtTheVentsEdgeWithItsOwnHalfWidth) {
  const program::CanopyData run = canopyFor(80, 6, 7.5);
  const arithmetic::Single edge = single(50.0f);
  const SewingLine line = sampleSewingLine(run, edge, 100000);
  ASSERT_TRUE(line.endsAtVent);
  EXPECT_EQ(line.points.back().x, edge);
  // sin(pi / 2 + 2x / D) / 2N * D * pi with the Single pi, to a Single's precision.
  const double pi = 3.141590118408203125;
  EXPECT_NEAR(valueOf(line.points.back().halfWidth), std::sin(pi / 2 + 100.0 / 80) / 12 * 80 * pi,
              1e-5);
  for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
    EXPECT_LT(valueOf(line.points[i].x), 50.0);
  }
}

TEST(SewingLineSize, RefusesMoreSamplesThanAllowed) {
  EXPECT_TRUE(sampleSewingLine(canopyFor(80, 6, 7.5), {}, 100).points.empty());
  EXPECT_FALSE(sampleSewingLine(canopyFor(80, 6, 7.5), {}, 2000).points.empty());
}

}  // namespace
}  // namespace canopex::templates
