// The order of Singles by their bits agrees with the exact comparison of their
// loaded values, for every kind of value and for patterns spread over all
// 2^32, each pair both ways.
#include "arithmetic/single_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "arithmetic/extended.h"

namespace canopex::arithmetic {
namespace {

TEST(SingleOrder, AgreesWithTheExactComparison) {
  std::vector<std::uint32_t> patterns = {
      0x00000000, 0x80000000,  // +0, -0
      0x00000001, 0x007fffff, 0x00800000,  // the subnormals' ends, the smallest normal
      0x3f800000, 0x3f800001, 0x3f7fffff,  // 1 and its neighbours
      0x7f7fffff, 0x7f800000, 0xff800000,  // the largest, +infinity, -infinity
      0x7f800001, 0x7fc00000, 0xffc00000,  // NaNs
      0xbf800000, 0x80000001, 0xff7fffff,  // negatives
  };
  // And a spread of patterns: a step coprime to 2^32 visits every kind.
  for (std::uint64_t k = 0; k < 600; ++k) {
    patterns.push_back(static_cast<std::uint32_t>(k * 0x9e3779b1u));
  }
  for (const std::uint32_t a : patterns) {
    for (const std::uint32_t b : patterns) {
      EXPECT_EQ(singleLess(singleFromBits(a), singleFromBits(b)),
                compareLess(load(singleFromBits(a)), load(singleFromBits(b))))
          << std::hex << a << " < " << b;
    }
  }
}

}  // namespace
}  // namespace canopex::arithmetic
