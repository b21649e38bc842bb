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
#include "tests/support/outline_distance.h"
#include "tests/support/single_values.h"

namespace canopex::templates {
namespace {

using testing_support::canopyFor;
using testing_support::distanceToOutline;
using testing_support::distanceToSegment;
using testing_support::single;
using testing_support::valueOf;

struct CutCase {
  const char* name;
  float diameter, gores;
  double seam, hem, ventCm;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class CutLine : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutLine, KeepsTheAllowancesFromTheSewingLine) {
  const CutCase& c = GetParam();
  const program::CanopyData run = canopyFor(c.diameter, c.gores);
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

// Folded back along the vent's edge, the hem lies on the side seam's allowance:
// each top corner of the cut line, turned over about the edge, falls on the cut
// line below it, outside the sewing line. A tiny vent keeps the top as wide as
// the sewing line's end, not pinched towards the centre line.
struct VentHemCase {
  double ventCm, seam, hem;
};

TEST(CutLineAtTheVent, TheHemFoldsOntoTheSideSeams) {
  for (const VentHemCase& c : {VentHemCase{0.5, 5, 10}, VentHemCase{2, 5, 10},
                               VentHemCase{8, 5, 10}, VentHemCase{30, 5, 10},
                               VentHemCase{8, 8, 3}, VentHemCase{8, 5, 25}}) {
    const program::CanopyData run = canopyFor(80, 6, 7.5);
    const TemplateResult<VentEdge> vent = ventCut(run.diameter, c.ventCm);
    ASSERT_TRUE(vent && *vent);
    const SewingLine line = sampleSewingLine(run, *vent, 1000000);
    const Polygon sewing = sewingOutline(line);
    const TemplateResult<Polygon> grown = growCutLine(line, {c.seam, c.hem});
    ASSERT_TRUE(grown) << c.ventCm;
    const Polygon& cut = *grown;
    const double edge = valueOf(**vent) * 10;
    const double top = extentOf(cut).uMax;
    EXPECT_NEAR(top, edge + c.hem, 0.01) << c.ventCm;
    const double sewnTop = valueOf(line.points.back().halfWidth) * 10;
    int corners = 0;
    for (const PlanePoint& p : cut) {
      if (std::abs(p.u - top) > 1e-6) continue;
      ++corners;
      EXPECT_GE(std::abs(p.v), sewnTop + c.seam - 0.01) << "vent " << c.ventCm << " v " << p.v;
      const PlanePoint folded{2 * edge - p.u, p.v};
      EXPECT_LT(distanceToOutline(folded, cut), 0.01) << "vent " << c.ventCm << " v " << p.v;
      EXPECT_NEAR(distanceToOutline(folded, sewing), c.seam, 0.01)
          << "vent " << c.ventCm << " v " << p.v;
    }
    EXPECT_EQ(corners, 2) << c.ventCm;
  }
}

// A fine spacing gives thousands of report points; the outlines drawn keep
// few of them, and every one lies within the stated tolerance of the line.
TEST(SewingOutline, HoldsEveryReportPointWithinTheTolerance) {
  const program::CanopyData run = canopyFor(80, 6, 0.01f);
  const SewingLine line = sampleSewingLine(run, std::nullopt, 1000000);
  const Polygon sewing = sewingOutline(line);
  ASSERT_GT(line.points.size(), 6000u);
  EXPECT_LT(sewing.size(), line.points.size() / 10);
  double farthest = 0;
  for (const GorePoint& p : line.points) {
    for (const double side : {1.0, -1.0}) {
      const PlanePoint at{valueOf(p.x) * 10, side * valueOf(p.halfWidth) * 10};
      farthest = std::max(farthest, distanceToOutline(at, sewing));
    }
  }
  EXPECT_LE(farthest, sewingLineTolerance + 1e-9);
  EXPECT_GT(farthest, 0.0) << "nothing was left out";
}

// A gore beyond the largest drawn (a fraction of a gore) is refused, rather
// than given coordinates beyond Clipper's range.
TEST(CutLineSize, RefusesAGoreBeyondTheLargest) {
  for (const float gores : {1e-3f, 1e-11f, 1e-30f}) {
    const SewingLine line = sampleSewingLine(canopyFor(80, gores, 7.5), std::nullopt, 1000000);
    ASSERT_GE(line.points.size(), 2u);
    EXPECT_FALSE(withinLargestGore(line)) << gores;
    const TemplateResult<Polygon> cut = growCutLine(line, {});
    ASSERT_FALSE(cut) << gores;
    EXPECT_EQ(cut.refusal().reason, "the gore is too large to draw (at most 200 m along or across)");
  }
  EXPECT_TRUE(withinLargestGore(sampleSewingLine(canopyFor(80, 0.02f, 7.5), std::nullopt, 10000)));
}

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
}  // namespace canopex::templates
