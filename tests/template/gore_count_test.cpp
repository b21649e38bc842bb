// Whole gores only: a fraction, zero, a negative count, a count beyond the
// largest or not a number gives none.
#include "template/geometry/gore_count.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/single_values.h"

namespace canopex::templates {
namespace {

using testing_support::single;

TEST(GoreCount, IsAWholeNumberOfGores) {
  struct Case {
    float gores;
    std::optional<int> count;
  };
  for (const Case& c : {Case{6, 6}, Case{1, 1}, Case{10000, 10000}, Case{6.5f, std::nullopt},
                        Case{6.4f, std::nullopt}, Case{5.9999995f, std::nullopt},
                        Case{0, std::nullopt}, Case{-6, std::nullopt}, Case{1e-9f, std::nullopt},
                        Case{10001, std::nullopt}, Case{1e30f, std::nullopt},
                        Case{std::numeric_limits<float>::quiet_NaN(), std::nullopt}}) {
    EXPECT_EQ(wholeGoreCount(single(c.gores)), c.count) << c.gores;
  }
}

}  // namespace
}  // namespace canopex::templates
