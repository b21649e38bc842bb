// Numbers in the pattern's text in plain form.
#include "template/plain_number.h"

#include <gtest/gtest.h>

#include "tests/support/single_values.h"

namespace canopex::templates {
namespace {

using testing_support::single;

// The title's numbers: the report's digits, never its overflow mark.
TEST(PlainNumber, HasNoOverflowMark) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  };
  for (const Case& c : {Case{80, 0, "80"}, Case{1000, 0, "1000"}, Case{1400.4f, 0, "1400"},
                        Case{7.5f, 1, "7.5"}, Case{0.25f, 2, "0.25"}, Case{123456789.0f, 0, "123456792"},
                        Case{-3, 0, "-3"}}) {
    EXPECT_EQ(plainNumber(single(c.value), c.decimals), c.text) << c.value;
  }
}

}  // namespace
}  // namespace canopex::templates
