// The gores on the fabric: none overlapping another, all within the fabric's
// width, the length stated the length used, and each pair of neighbours
// pushed together until their cut lines touch.
#include "template/geometry/fabric_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <polyclipping/clipper.hpp>

#include "template/geometry/cut_line.h"
#include "template/geometry/sewing_line.h"
#include "template/geometry/vent.h"
#include "tests/support/canopy_values.h"

namespace canopex {
namespace {

using testing_support::canopyFor;

// Both results are dereferenced unchecked, so a case must have a vent narrower than its canopy; a
// vent of 0 gives no vent edge.
Polygon cutLineFor(float diameter, float gores, double ventCm = 0) {
  const CanopyData run = canopyFor(diameter, gores, 7.5);
  return *growCutLine(sampleSewingLine(run, *ventCut(run.diameter, ventCm), 1000000), {});
}

// Clipper works on whole numbers, so millimetres are scaled by 1000 and rounded to the nearest:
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
  // Clipper's area is signed by the direction the path runs in, hence the absolute value. One
  // square millimetre is a million square micrometres.
  for (const auto& path : common) area += std::abs(ClipperLib::Area(path));
  return area / 1e6;
}

// The vent is in centimetres but the fabric's width in millimetres; perRow is the expected result,
// not an input.
struct LayoutCase {
  const char* name;
  float diameter, gores;
  double ventCm, fabricMm;
  int perRow;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class FabricLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FabricLayouts, NestWithoutOverlapWithinTheWidth) {
  const LayoutCase& c = GetParam();
  const Polygon cut = cutLineFor(c.diameter, c.gores, c.ventCm);
  // The cast drops any fraction, so the cases need whole numbers of gores.
  const int count = static_cast<int>(c.gores);
  const FabricLayout layout = layOutGores(cut, count, c.fabricMm);
  ASSERT_TRUE(layout.fits);
  EXPECT_EQ(layout.perRow, c.perRow) << layout.pieceWidth << " " << layout.pitch << " " << layout.length << " " << layout.areaBound;
  ASSERT_EQ(layout.gores.size(), static_cast<std::size_t>(count));

  std::vector<std::vector<FabricPoint>> pieces;
  double far = 0;
  for (const PlacedGore& gore : layout.gores) {
    pieces.push_back(placedOutline(cut, gore));
    for (const FabricPoint& p : pieces.back()) {
      EXPECT_GE(p.x, -1e-9) << "gore " << gore.number;
      EXPECT_LE(p.x, c.fabricMm + 1e-9) << "gore " << gore.number;
      EXPECT_GE(p.y, -1e-9) << "gore " << gore.number;
      far = std::max(far, p.y);
    }
  }
  EXPECT_NEAR(layout.length, far, 1e-6) << "the length stated is the length used";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Starting at i + 1 takes each pair once and never a gore with itself: 15 pairs for six gores.
    // Touching outlines may share a sliver after rounding to micrometres, which the 0.01 square
    // millimetres allow for.
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_LT(commonArea(pieces[i], pieces[j]), 0.01) << "gores " << i + 1 << " and " << j + 1;
    }
  }
  // Neighbours touch: a tenth of a millimetre closer, they would overlap.
  if (layout.perRow > 1 && layout.pitch > layout.pieceWidth / 2) {
    // A copy of the second gore is moved towards the first, leaving the layout as it was. With one
    // gore in a row there is no neighbour beside it to touch, so that case is skipped.
    PlacedGore closer = layout.gores[1];
    closer.corner.x -= 0.1;
    EXPECT_GT(commonArea(pieces[0], placedOutline(cut, closer)), 0.001);
  }
  // The bound is the length the gores would need with no fabric wasted: six gores of 100,000
  // square millimetres on 1500 mm need at least 400 mm.
  EXPECT_GE(layout.length, layout.areaBound);
  EXPECT_NEAR(layout.areaBound, count * polygonArea(cut) / c.fabricMm, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Canopies, FabricLayouts,
    ::testing::Values(LayoutCase{"d80_g6", 80, 6, 0, 1500, 4},
                      LayoutCase{"d150_g8", 150, 8, 0, 1500, 3},
                      LayoutCase{"d80_g6_vent", 80, 6, 10, 1500, 4},
                      LayoutCase{"d30_g12_narrow", 30, 12, 0, 900, 12},
                      LayoutCase{"one_a_row", 80, 6, 0, 500, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FabricLayout, AGoreWiderThanTheFabricDoesNotFit) {
  // The gore is about 80π / 6 = 41.9 cm across its base, so 400 mm cannot take it, while the 500
  // mm of the one_a_row case holds one.
  const Polygon cut = cutLineFor(80, 6);
  const FabricLayout layout = layOutGores(cut, 6, 400);
  EXPECT_FALSE(layout.fits);
  EXPECT_TRUE(layout.gores.empty());
}

}  // namespace
}  // namespace canopex
