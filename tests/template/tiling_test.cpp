// Tiling the sheet over pages: the count of windows along each side with the
// shared strips, and the quarter turn when it saves pages.
#include "template/geometry/tiling.h"

#include <gtest/gtest.h>

#include <ostream>

namespace canopex {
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

}  // namespace
}  // namespace canopex
