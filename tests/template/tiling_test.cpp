// Tiling the sheet over pages: the count of windows along each side with the
// shared strips, and the quarter turn when it saves pages.
#include "template/geometry/tiling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace canopex::templates {
namespace {

struct TilingCase {
  const char* name;
  SheetSize sheet, area;
  double overlap;
  bool turned;
  int rows, columns;
};

void PrintTo(const TilingCase& c, std::ostream* out) { *out << c.name; }

class SheetTiling : public ::testing::TestWithParam<TilingCase> {};

TEST_P(SheetTiling, TakesTheFewestPages) {
  const TilingCase& c = GetParam();
  const Tiling tiling = tileSheet(c.sheet, c.area, c.overlap);
  EXPECT_EQ(tiling.turned, c.turned);
  EXPECT_EQ(tiling.rows, c.rows);
  EXPECT_EQ(tiling.columns, c.columns);
  // The windows cover the laid-out sheet, the last one reaching its far side.
  const double right = tiling.windowLeft(tiling.columns - 1) + c.area.width;
  const double bottom = tiling.windowTop(tiling.rows - 1) + c.area.height;
  EXPECT_GE(right, tiling.laidOut.width);
  EXPECT_GE(bottom, tiling.laidOut.height);
  EXPECT_LE(tiling.windowLeft(0), 0);
  EXPECT_LE(tiling.windowTop(0), 0);
  // and no window more than needed.
  if (tiling.columns > 1) {
    EXPECT_LT(right - (c.area.width - c.overlap), tiling.laidOut.width);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetTiling,
    ::testing::Values(TilingCase{"fits_one_page", {100, 150}, {190, 221}, 10, false, 1, 1},
                      TilingCase{"fits_exactly", {190, 221}, {190, 221}, 10, false, 1, 1},
                      TilingCase{"one_past_needs_two", {190.5, 221}, {190, 221}, 10, false, 1, 2},
                      // 370 = two windows of 190 sharing 10 mm; 371 needs a third.
                      TilingCase{"two_windows_exactly", {370, 100}, {190, 221}, 10, false, 1, 2},
                      TilingCase{"long_sheet_upright", {180, 600}, {190, 221}, 10, false, 3, 1},
                      TilingCase{"wide_sheet_turned", {600, 180}, {190, 221}, 10, true, 3, 1},
                      TilingCase{"no_overlap", {380, 100}, {190, 221}, 0, false, 1, 2},
                      TilingCase{"a_tie_stays_upright", {300, 300}, {190, 221}, 10, false, 2, 2}),
    [](const auto& param) { return std::string(param.param.name); });

// The spare length goes where the strips miss the lines to keep clear: a
// centre line at 180 mm of a 370 mm sheet falls in the one strip (180 to 190)
// when the windows start at the sheet's edge.
TEST(SheetTilingOrigin, KeepsTheStripsOffTheCentreLine) {
  const SheetSize sheet{300, 100}, area{190, 221};
  const auto stripsMiss = [&](const Tiling& t, double x) {
    for (int column = 1; column < t.columns; ++column) {
      const double start = t.windowLeft(column);
      if (x >= start - 1 && x <= start + t.overlap + 1) return false;
    }
    return true;
  };
  for (const double centre : {150.0, 175.0, 185.0, 200.0}) {
    const Tiling tiling = tileSheet(sheet, area, 10, {{centre}, {}});
    ASSERT_EQ(tiling.columns, 2);
    EXPECT_TRUE(stripsMiss(tiling, centre)) << centre;
    EXPECT_LE(tiling.windowLeft(0), 0);
    EXPECT_GE(tiling.windowLeft(1) + area.width, sheet.width);
  }
  // Nothing to keep clear, or one page: the spare length shared equally.
  const Tiling one = tileSheet({100, 100}, area, 10);
  EXPECT_NEAR(one.windowLeft(0), -45, 1e-9);
  EXPECT_NEAR(one.windowTop(0), -60.5, 1e-9);
}

// A sheet too long for an int's count of pages gives the largest count, and a
// page count that stays positive.
TEST(SheetTilingCount, NeverOverflows) {
  EXPECT_EQ(windowsAlong(1e30, 190, 10), 2147483647);
  const Tiling huge = tileSheet({1e30, 1e30}, {190, 221}, 10);
  EXPECT_EQ(huge.pages(), std::int64_t{2147483647} * 2147483647);
}

}  // namespace
}  // namespace canopex::templates
