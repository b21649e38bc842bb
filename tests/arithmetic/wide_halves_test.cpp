// The 128-bit steps written over 64-bit halves against the compiler's own
// 128-bit arithmetic, at the edges and over many random values.
#include "arithmetic/soft/wide_halves.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace canopex::soft {
namespace {

std::vector<std::uint64_t> edgeValues() {
  return {0, 1, 2, 0xFFFF'FFFF, 0x1'0000'0000, 0x8000'0000'0000'0000, 0xFFFF'FFFF'FFFF'FFFF,
          0xFFFF'FFFF'0000'0000, 0x0000'0001'FFFF'FFFF, 0xC90F'DAA2'2168'C235};
}

TEST(WideHalves, ProductsAreExact) {
  const auto check = [](std::uint64_t a, std::uint64_t b) {
    EXPECT_TRUE(productInHalves(a, b) == Wide{a} * b) << a << " * " << b;
    EXPECT_TRUE(product(a, b) == Wide{a} * b) << a << " * " << b;
  };
  for (const std::uint64_t a : edgeValues()) {
    for (const std::uint64_t b : edgeValues()) check(a, b);
  }
  std::mt19937_64 random(0x5eed);
  for (int i = 0; i < 200'000; ++i) check(random(), random() | (std::uint64_t{1} << 63));
}

TEST(WideHalves, ShiftsKeepEveryBit) {
  std::mt19937_64 random(0xb175);
  std::vector<std::uint64_t> values = edgeValues();
  for (int i = 0; i < 2'000; ++i) values.push_back(random());
  for (const std::uint64_t value : values) {
    for (int distance = 0; distance < 64; ++distance) {
      EXPECT_TRUE(placedBelowTop(value, distance) == Wide{value} << (64 - distance))
          << value << " at " << distance;
    }
    const Wide wide = (Wide{value} << 64) | (value ^ 0x9E37'79B9'7F4A'7C15);
    for (int count = 0; count < 128; ++count) {
      EXPECT_TRUE(shiftedLeft(wide, count) == wide << count) << value << " by " << count;
    }
  }
}

}  // namespace
}  // namespace canopex::soft
