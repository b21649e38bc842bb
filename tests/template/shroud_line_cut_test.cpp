// The shroud lines to cut: the report's lengths plus the knots' allowance, one
// a gore, and their total.
#include "template/shroud_line_cut.h"

#include <gtest/gtest.h>

#include "tests/support/single_values.h"

namespace canopex::templates {
namespace {

using testing_support::single;

TEST(ShroudLinesToCut, AddTheAllowanceToTheReportsLengths) {
  // 80 cm: the report's 88 - 112 cm.
  using Lines = std::array<std::string, 2>;
  EXPECT_EQ(shroudLinesToCut(single(80), 6, 10),
            (Lines{"Shroud lines: cut 6, each 98 - 122 cm",
                   "(88 - 112 + 10 for the knots), 5.9 - 7.3 m in all"}));
  EXPECT_EQ(shroudLinesToCut(single(100), 8, 12.5),
            (Lines{"Shroud lines: cut 8, each 122.5 - 152.5 cm",
                   "(110 - 140 + 12.5 for the knots), 9.8 - 12.2 m in all"}));
  // Beyond the report's field: plain numbers, no overflow mark.
  EXPECT_EQ(shroudLinesToCut(single(1000), 120, 0),
            (Lines{"Shroud lines: cut 120, each 1100 - 1400 cm",
                   "(1100 - 1400 + 0 for the knots), 1320.0 - 1680.0 m in all"}));
}

}  // namespace
}  // namespace canopex::templates
