// The cut line around the sewing line: the seam allowance along the curved
// sides, the hem allowance at the base and at the vent's edge, and a mitre at
// a sharp apex that stays within its limit.
#include "template/geometry/cut_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "template/geometry/vent.h"
#include "tests/support/canopy_values.h"
#include "tests/support/single_values.h"

namespace canopex {
namespace {

using testing_support::canopyFor;
using testing_support::single;
using testing_support::valueOf;

double distanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double du = b.u - a.u, dv = b.v - a.v;
  const double length2 = du * du + dv * dv;
  double t = length2 == 0 ? 0 : ((p.u - a.u) * du + (p.v - a.v) * dv) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.u - (a.u + t * du), p.v - (a.v + t * dv));
}

double distanceToOutline(PlanePoint p, const Polygon& outline) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    best = std::min(best, distanceToSegment(p, outline[i], outline[(i + 1) % outline.size()]));
  }
  return best;
}

struct CutCase {
  const char* name;
  float diameter, gores;
  double seam, hem, ventCm;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class CutLine : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutLine, KeepsTheAllowancesFromTheSewingLine) {
  const CutCase& c = GetParam();
  const CanopyData run = canopyFor(c.diameter, c.gores);
  const TemplateResult<VentEdge> vent = ventCut(run.diameter, c.ventCm);
  ASSERT_TRUE(vent) << vent.refusal().reason;
  const SewingLine line = sampleSewingLine(run, *vent, 1000000);
  const Polygon sewing = sewingOutline(line);
  const TemplateResult<Polygon> grownLine = growCutLine(line, {c.seam, c.hem});
  ASSERT_TRUE(grownLine) << grownLine.refusal().reason;
  const Polygon& cut = *grownLine;
  ASSERT_GT(cut.size(), 3u);

  const Extent sewn = extentOf(sewing), grown = extentOf(cut);
  constexpr double tolerance = 0.01;  // mm: Clipper's micrometre grid and the samples
  EXPECT_NEAR(grown.uMin, sewn.uMin - c.hem, tolerance) << "the base";
  EXPECT_NEAR(grown.vMax - grown.vMin, sewn.vMax - sewn.vMin + 2 * c.seam, tolerance)
      << "across the base";
  if (*vent) {
    EXPECT_NEAR(grown.uMax, sewn.uMax + c.hem, tolerance) << "above the vent's edge";
  } else {
    EXPECT_LE(grown.uMax, sewn.uMax + c.seam * cutMiterLimit + tolerance) << "the apex";
  }
  // Along the sides, away from the corners, every point of the cut line lies
  // at the seam allowance from the sewing line.
  const double corner = std::max(c.seam, c.hem) * cutMiterLimit;
  int sidePoints = 0;
  for (const PlanePoint& p : cut) {
    if (p.u < sewn.uMin + corner || p.u > sewn.uMax - corner) continue;
    ++sidePoints;
    EXPECT_NEAR(distanceToOutline(p, sewing), c.seam, tolerance) << "at u = " << p.u;
  }
  EXPECT_GT(sidePoints, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Allowances, CutLine,
    ::testing::Values(CutCase{"defaults", 80, 6, 5, 10, 0}, CutCase{"hem_narrower", 80, 6, 8, 3, 0},
                      CutCase{"equal", 60, 8, 5, 5, 0}, CutCase{"none", 60, 8, 0, 0, 0},
                      CutCase{"sharp_apex", 60, 24, 5, 10, 0}, CutCase{"vent", 80, 6, 5, 10, 8},
                      CutCase{"vent_hem_narrower", 80, 6, 6, 2, 20}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GrowCutLine, IsRefusedWithoutTwoSamples) {
  SewingLine line;
  line.points = {{single(0), single(10)}};
  const TemplateResult<Polygon> cut = growCutLine(line, {});
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.refusal().reason, "the cut line could not be drawn");
}

struct VentCase {
  float diameter;
  double ventCm;
  std::optional<double> edge;  // cm
  bool tooWide;
};

TEST(VentCut, IsWhereTheCircumferenceIsTheVents) {
  for (const VentCase& c :
       {VentCase{80, 0, std::nullopt, false}, VentCase{80, 8, 40 * std::acos(0.1), false},
        VentCase{60, 30, 30 * std::acos(0.5), false}, VentCase{80, 80, std::nullopt, true},
        VentCase{80, 120, std::nullopt, true}}) {
    const TemplateResult<VentEdge> cut = ventCut(single(c.diameter), c.ventCm);
    ASSERT_EQ(!cut, c.tooWide) << c.ventCm;
    if (c.tooWide) {
      EXPECT_EQ(cut.refusal().reason, "the vent is as wide as the canopy or wider");
      continue;
    }
    ASSERT_EQ(cut->has_value(), c.edge.has_value()) << c.ventCm;
    if (c.edge) {
      EXPECT_NEAR(valueOf(**cut), *c.edge, 1e-5) << c.ventCm;
    }
  }
}

}  // namespace
}  // namespace canopex
