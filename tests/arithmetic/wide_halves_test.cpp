// The 128-bit steps written over 64-bit halves against the compiler's own
// 128-bit arithmetic, at the edges and over many random values.
#include "arithmetic/soft/wide_halves.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace canopex::arithmetic::soft {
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

// Divisors with bit 63 set and high halves below them, as the division of two
// significands gives: the estimates that need correcting lie where the
// divisor's lower half is large and the dividend is close to a multiple.
TEST(WideHalves, QuotientsAndRemaindersAreExact) {
  const auto check = [](std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    const Wide numerator = (Wide{high} << 64) | low;
    for (const bool halves : {true, false}) {
      std::uint64_t remainder = 0;
      const std::uint64_t quotient = halves ? quotientInHalves(high, low, divisor, remainder)
                                            : divideBelow(high, low, divisor, remainder);
      EXPECT_TRUE(quotient == numerator / divisor && remainder == numerator % divisor)
          << high << ":" << low << " / " << divisor << (halves ? " in halves" : "");
    }
  };
  std::vector<std::uint64_t> divisors;
  for (const std::uint64_t value : edgeValues()) divisors.push_back(value | (std::uint64_t{1} << 63));
  for (const std::uint64_t divisor : divisors) {
    for (const std::uint64_t below : {std::uint64_t{1}, std::uint64_t{2}, divisor >> 1, divisor}) {
      for (const std::uint64_t low : edgeValues()) check(divisor - below, low, divisor);
    }
    for (const std::uint64_t high : edgeValues()) {
      if (high < divisor) check(high, ~std::uint64_t{0}, divisor);
    }
  }
  std::mt19937_64 random(0xd1f1);
  for (int i = 0; i < 200'000; ++i) {
    const std::uint64_t divisor = random() | (std::uint64_t{1} << 63);
    // A multiple of the divisor, nudged: the corrections' edge.
    const Wide multiple = Wide{divisor} * ((random() >> (i % 3)) | 1) + Wide{random() % 3} - 1;
    check(static_cast<std::uint64_t>(multiple >> 64), static_cast<std::uint64_t>(multiple), divisor);
    const std::uint64_t high = random() % divisor;
    check(high, random(), divisor);
  }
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
}  // namespace canopex::arithmetic::soft
