// The operations that read or build an Extended from its bits without rounding:
// classification, the exponent of the leading bit, scaled integers, and the
// integer part of a product.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "arithmetic/extended.h"
#include "arithmetic/detail/extended_format.h"

namespace canopex::arithmetic {
namespace {

// significand * 2^(exponent - 63)
Extended exact(std::uint64_t significand, int exponent) {
  // With the top bit of the significand set, the value lies from 2^exponent up to, but not
  // including, 2^(exponent + 1): 0xC000000000000000 with exponent 0 is 1.5. The cast doesn't check
  // the range, so the biased exponent must fit its field.
  return {significand, static_cast<std::uint16_t>(exponent + exponentBias)};
}

const Extended positiveZero{0, 0};
// A stored exponent of 0 scales like the smallest normal, 2^-16382, so the last of the 64 bits is
// worth 2^(-16382 - 63) = 2^-16445.
const Extended smallestDenormal{1, 0};
// The exponent field with all bits set is kept for infinities and NaNs, so the largest finite
// value uses the one below it, with every significand bit set.
const Extended largest = exact(~std::uint64_t{0}, exponentMask - 1 - exponentBias);
const Extended infinity{integerBit, exponentMask};
const Extended quietNaN{integerBit | quietBit, exponentMask};

TEST(ExactOperations, Classification) {
  struct Case {
    const char* what;
    Extended value;
    bool nan, infinite, zero;
  };
  // A NaN differs from infinity by a nonzero fraction below the integer bit. The signaling one has
  // just its lowest bit set and the quiet bit clear, so a test of the quiet bit alone would miss
  // it.
  const Case cases[] = {
      {"zero", positiveZero, false, false, true},
      {"one", fromInteger(1), false, false, false},
      {"denormal", smallestDenormal, false, false, false},
      {"largest", largest, false, false, false},
      {"infinity", infinity, false, true, false},
      {"quiet NaN", quietNaN, true, false, false},
      {"signaling NaN", Extended{integerBit | 1, exponentMask}, true, false, false},
  };
  for (const Case& c : cases) {
    // Each value is tried with both signs: the sign may change isNegative and nothing else, even
    // for zero and NaN.
    for (const bool negative : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (negative ? ", negative" : ""));
      const Extended value = negative ? negate(c.value) : c.value;
      EXPECT_EQ(isNaN(value), c.nan);
      EXPECT_EQ(isInfinite(value), c.infinite);
      EXPECT_EQ(isZero(value), c.zero);
      EXPECT_EQ(isNegative(value), negative);
    }
  }
}

TEST(ExactOperations, BinaryExponentIsThatOfTheLeadingBit) {
  struct Case {
    Extended value;
    int exponent;
  };
  // The leading bit has to be searched for in a denormal, as the stored exponent doesn't give it:
  // integerBit >> 1 lies one place lower, at -16383, and a lone last bit 63 places lower, at
  // -16445.
  const Case cases[] = {
      {fromInteger(1), 0},
      {fromInteger(1000), 9},
      {negate(fromInteger(3)), 1},
      {exact(integerBit, -1), -1},
      {largest, 16383},
      {exact(integerBit, -16382), -16382},            // the smallest normal
      {Extended{integerBit >> 1, 0}, -16383},         // the largest power of two below it
      {smallestDenormal, -16445},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(binaryExponent(c.value), c.exponent) << std::hex << c.value.significand;
  }
}

TEST(ExactOperations, ScaledIntegers) {
  // 922 has its leading bit at 2^9. Moving it up to bit 63 takes a shift of 63 - 9 = 54, and the
  // exponent becomes 9 - 64 = -55.
  EXPECT_EQ(fromScaledInteger(922, -64), exact(std::uint64_t{922} << 54, -55));
  EXPECT_EQ(fromScaledInteger(1, 31), exact(integerBit, 31));
  EXPECT_EQ(fromScaledInteger(12345, 0), fromInteger(12345));
  // All 64 bits are in use, so nothing is shifted and none may be lost.
  EXPECT_EQ(fromScaledInteger(~std::uint64_t{0}, -64), exact(~std::uint64_t{0}, -1));
  // Zero has no leading bit to move up, so the scale of 40 must leave no trace in the result.
  EXPECT_EQ(fromScaledInteger(0, 40), positiveZero);
}

TEST(ExactOperations, IntegerPartOfProductTruncatesExactly) {
  constexpr std::uint64_t tenToThe16 = 10'000'000'000'000'000;
  struct Case {
    const char* what;
    Extended value;
    std::uint64_t factor;
    std::uint64_t expected;
  };
  // The product needs more than 64 bits before it is cut. Just below one, (1 - 2^-64) * 10^16
  // falls short of 10^16 by about 0.0005, so rounding instead of truncating would give 10^16 and
  // not 10^16 - 1.
  const Case cases[] = {
      {"zero", positiveZero, tenToThe16, 0},
      {"a half", exact(integerBit, -1), 10, 5},
      {"the sign is ignored", negate(exact(integerBit, -1)), 10, 5},
      {"1.5 * 3 truncates", exact(0xC000000000000000, 0), 3, 4},
      {"just below one", exact(~std::uint64_t{0}, -1), tenToThe16, tenToThe16 - 1},
      {"0.1 rounded up, its excess dropped", exact(0xCCCCCCCCCCCCCCCD, -4), tenToThe16,
       1'000'000'000'000'000},
      {"2^63 with nothing shifted out", exact(integerBit, 63), 1, integerBit},
      {"a denormal", smallestDenormal, ~std::uint64_t{0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(integerPartOfProduct(c.value, c.factor), c.expected);
  }
}

}  // namespace
}  // namespace canopex::arithmetic
