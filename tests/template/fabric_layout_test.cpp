// The gores on the fabric: none overlapping another, all within the fabric's
// width, the length stated the length used, and each pair of neighbours
// pushed together until their cut lines touch.
#include "template/geometry/fabric_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <polyclipping/clipper.hpp>

#include "template/fabric_layout_text.h"
#include "template/geometry/cut_line.h"
#include "template/geometry/sewing_line.h"
#include "template/geometry/vent.h"
#include "tests/support/canopy_values.h"

namespace canopex::templates {
namespace {

using testing_support::canopyFor;

// Lays gores out on fabric and measures where they land. A canopy becomes a cut line through the
// vent, the sampled sewing line and the default allowances, each result taken without a check, so
// the sizes passed must be ones those steps accept. layOutGores turns the cut line into
// placements, and placedOutline turns each placement back into an outline on the fabric, in
// millimetres. expectSound tests those outlines for bounds, overlap and length, with Clipper
// intersecting each pair.
Polygon cutLineFor(float diameter, float gores, double ventCm = 0) {
  const program::CanopyData run = canopyFor(diameter, gores, 7.5);
  return *growCutLine(sampleSewingLine(run, *ventCut(run.diameter, ventCm), 1000000), {});
}

// Clipper works on whole-number coordinates, so millimetres are scaled by 1000 and rounded:
// 12.3456 mm becomes 12346.
ClipperLib::Path micrometres(const std::vector<FabricPoint>& outline) {
  ClipperLib::Path path;
  for (const FabricPoint& p : outline) {
    path.push_back({std::llround(p.x * 1000), std::llround(p.y * 1000)});
  }
  return path;
}

// In square millimetres.
double commonArea(const std::vector<FabricPoint>& a, const std::vector<FabricPoint>& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(micrometres(a), ClipperLib::ptSubject, true);
  clipper.AddPath(micrometres(b), ClipperLib::ptClip, true);
  ClipperLib::Paths common;
  clipper.Execute(ClipperLib::ctIntersection, common);
  double area = 0;
  // Clipper signs an area by the path's direction; without the absolute value, pieces could cancel
  // each other out.
  for (const auto& path : common) area += std::abs(ClipperLib::Area(path));
  // A square millimetre is 1000 x 1000 = 1e6 square micrometres.
  return area / 1e6;
}

// Every piece inside the fabric, no two overlapping, and the length stated
// the far end of the last piece.
void expectSound(const FabricLayout& layout, const Polygon& cut, int count) {
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_TRUE(layout.fits);
  ASSERT_EQ(layout.gores.size(), static_cast<std::size_t>(count));
  std::vector<std::vector<FabricPoint>> pieces;
  double far = 0;
  for (const PlacedGore& gore : layout.gores) {
    pieces.push_back(placedOutline(cut, gore));
    for (const FabricPoint& p : pieces.back()) {
      EXPECT_GE(p.x, -1e-9) << "gore " << gore.number;
      EXPECT_LE(p.x, layout.fabricWidth + 1e-9) << "gore " << gore.number;
      EXPECT_GE(p.y, -1e-9) << "gore " << gore.number;
      far = std::max(far, p.y);
    }
  }
  EXPECT_NEAR(layout.length, far, 1e-6) << "the length stated is the length used";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Starting at i + 1 takes each pair once and never a piece against itself: 6 gores give 15
    // pairs.
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      // Pieces may touch, and rounding to the micrometre can make touching edges overlap by a
      // sliver, so a hundredth of a square millimetre is let through.
      EXPECT_LT(commonArea(pieces[i], pieces[j]), 0.01) << "gores " << i + 1 << " and " << j + 1;
    }
  }
  EXPECT_GE(layout.length, layout.areaBound);
  EXPECT_LE(layout.length, layout.rowsLength + 1e-9) << "never longer than plain rows";
  // The bound is the length the gores' area would fill across the full width with no waste, which
  // no layout free of overlap can beat.
  EXPECT_NEAR(layout.areaBound, count * polygonArea(cut) / layout.fabricWidth, 1e-9);
}

struct LayoutCase {
  const char* name;
  float diameter, gores;
  double ventCm, fabricMm;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class FabricLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FabricLayouts, NestWithoutOverlapWithinTheWidth) {
  const LayoutCase& c = GetParam();
  const Polygon cut = cutLineFor(c.diameter, c.gores, c.ventCm);
  const int count = static_cast<int>(c.gores);
  expectSound(layOutGores(cut, count, c.fabricMm), cut, count);
}

INSTANTIATE_TEST_SUITE_P(
    Canopies, FabricLayouts,
    ::testing::Values(LayoutCase{"d80_g6", 80, 6, 0, 1500},
                      LayoutCase{"d150_g8", 150, 8, 0, 1500},
                      LayoutCase{"d80_g6_vent", 80, 6, 10, 1500},
                      LayoutCase{"d30_g12_narrow", 30, 12, 0, 900},
                      LayoutCase{"d20_g40_many", 20, 40, 0, 1500},
                      LayoutCase{"one_a_row", 80, 6, 0, 500}),
    [](const auto& param) { return std::string(param.param.name); });

// The twelve canopies and fabrics of the README's table: plain rows a whole
// gore apart, the layout kept, and the area bound, in centimetres.
TEST(FabricLayout, TheTableOfTwelve) {
  // Widths and lengths here are in centimetres, while the layout works in millimetres, hence the
  // factors of 10 below.
  struct Row {
    float diameter, gores;
    double fabricCm;
    double rowsCm, keptCm, boundCm;
  };
  const Row table[] = {
      {80, 6, 110, 129.8, 129.8, 97.4},   {80, 6, 140, 129.8, 108.0, 76.5},
      {80, 6, 150, 129.8, 87.3, 71.4},    {112, 8, 110, 271.0, 256.0, 189.1},
      {112, 8, 140, 271.0, 183.3, 148.6}, {112, 8, 150, 180.6, 180.6, 138.7},
      {150, 8, 110, 480.6, 480.6, 334.6}, {150, 8, 140, 480.6, 361.0, 262.9},
      {150, 8, 150, 360.5, 321.4, 245.4}, {60, 12, 110, 97.2, 66.6, 58.5},
      {60, 12, 140, 97.2, 53.9, 46.0},    {60, 12, 150, 97.2, 49.2, 42.9},
  };
  double rowsTotal = 0, keptTotal = 0;
  for (const Row& row : table) {
    const Polygon cut = cutLineFor(row.diameter, row.gores);
    const int count = static_cast<int>(row.gores);
    const FabricLayout layout = layOutGores(cut, count, row.fabricCm * 10);
    // Names the row in failures reported from inside expectSound too.
    SCOPED_TRACE(testing::Message() << row.diameter << "/" << count << " on " << row.fabricCm);
    expectSound(layout, cut, count);
    // The fabric to buy: the length used, rounded up to the centimetre.
    EXPECT_EQ(fabricToBuyCm(layout), std::ceil(layout.length / 10));
    char said[64];
    // For 80/6 on 150 cm, 87.3 cm rounds up to 88, giving "fabric: 0.88 m of 150 cm wide".
    std::snprintf(said, sizeof said, "fabric: %.2f m of %g cm wide",
                  std::ceil(layout.length / 10) / 100, row.fabricCm);
    EXPECT_EQ(fabricNeeded(layout), said);
    // The table is rounded to 0.1 cm, so half of that is the most a correct length can differ.
    EXPECT_NEAR(layout.rowsLength / 10, row.rowsCm, 0.05);
    EXPECT_NEAR(layout.length / 10, row.keptCm, 0.05);
    EXPECT_NEAR(layout.areaBound / 10, row.boundCm, 0.05);
    rowsTotal += layout.rowsLength;
    keptTotal += layout.length;
  }
  // The saving holds for the sum only: some rows, such as 80/6 on 110 cm, keep the plain rows'
  // length. The table adds up to about 2278 cm against 2725 cm, a ratio near 0.84.
  EXPECT_LE(keptTotal, 0.9 * rowsTotal) << "at least a tenth shorter in all";
}

// A cut gap keeps the cut lines that far apart: grown by a hair under half
// of it, no two pieces meet; and the layout is no shorter than without it.
TEST(FabricLayout, TheCutGapSpacesThePieces) {
  const Polygon cut = cutLineFor(80, 6);
  const FabricLayout touching = layOutGores(cut, 6, 1500);
  const FabricLayout spaced = layOutGores(cut, 6, 1500, 6);
  expectSound(spaced, cut, 6);
  EXPECT_EQ(spaced.cutGap, 6);
  EXPECT_GT(spaced.length, touching.length);
  std::vector<ClipperLib::Path> grown;
  for (const PlacedGore& gore : spaced.gores) {
    ClipperLib::ClipperOffset offset;
    offset.AddPath(micrometres(placedOutline(cut, gore)), ClipperLib::jtRound,
                   ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    // Half the 6 mm gap is 3 mm. Growing each piece by 2.95 mm uses 5.9 mm of it, and the 0.1 mm
    // left absorbs rounding, so the intersection can be required to be empty rather than merely
    // small.
    offset.Execute(out, 2.95 * 1000);
    grown.push_back(out.front());
  }
  for (std::size_t i = 0; i < grown.size(); ++i) {
    for (std::size_t j = i + 1; j < grown.size(); ++j) {
      ClipperLib::Clipper clipper;
      clipper.AddPath(grown[i], ClipperLib::ptSubject, true);
      clipper.AddPath(grown[j], ClipperLib::ptClip, true);
      ClipperLib::Paths common;
      clipper.Execute(ClipperLib::ctIntersection, common);
      EXPECT_TRUE(common.empty()) << "gores " << i + 1 << " and " << j + 1;
    }
  }
}

// An 80 cm circle is about 251 cm round, so each of 6 gores is about 419 mm across its base,
// already more than the 400 mm of fabric before allowances. The result then carries no placements
// at all, not a partial set.
TEST(FabricLayout, AGoreWiderThanTheFabricDoesNotFit) {
  const Polygon cut = cutLineFor(80, 6);
  const FabricLayout layout = layOutGores(cut, 6, 400);
  EXPECT_FALSE(layout.fits);
  EXPECT_TRUE(layout.gores.empty());
}

}  // namespace
}  // namespace canopex::templates
