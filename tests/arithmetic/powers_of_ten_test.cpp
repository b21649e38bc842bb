// The scaling factors are the Extended values nearest to 10^n and 10^-n, checked
// against an exact big-integer rounding, and the scaling that applies them.
#include "arithmetic/powers_of_ten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "arithmetic/detail/extended_format.h"
#include "runtime/run_time_error.h"
#include "tests/support/raised_error.h"

namespace canopex::arithmetic {
namespace {

// Unsigned big integer, 32-bit limbs, lowest first.
struct Big {
  // Subtraction can leave zero limbs at the high end and nothing trims them, so the size of this
  // vector says nothing about the size of the number.
  std::vector<std::uint32_t> limbs;

  static Big powerOfTwo(int exponent) {
    Big b;
    b.limbs.assign(static_cast<std::size_t>(exponent / 32 + 1), 0);
    // The set bit goes into the highest limb: an exponent of 70 gives three limbs, the last one
    // holding 1 << 6.
    b.limbs.back() = std::uint32_t{1} << (exponent % 32);
    return b;
  }
  static Big powerOfTen(int exponent) {
    Big b{{1}};
    for (int i = 0; i < exponent; ++i) {
      std::uint64_t carry = 0;
      for (std::uint32_t& limb : b.limbs) {
        // The product is at most (2^32 - 1) * 10 + 9, so 64 bits hold it and the carry into the
        // next limb never exceeds 9.
        const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
      }
      if (carry != 0) b.limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    return b;
  }
  int bitLength() const {
    for (std::size_t i = limbs.size(); i-- > 0;) {
      // Zero limbs at the high end are passed over, so the length is that of the value; zero
      // itself has length 0.
      if (limbs[i] != 0) return static_cast<int>(32 * i) + std::bit_width(limbs[i]);
    }
    return 0;
  }
  bool bit(int index) const {
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < limbs.size() && ((limbs[limb] >> (index % 32)) & 1) != 0;
  }
  // this = 2 * this + low
  void doubleAndAdd(bool low) {
    std::uint32_t carry = low ? 1 : 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint32_t next = limb >> 31;
      limb = (limb << 1) | carry;
      carry = next;
    }
    if (carry != 0) limbs.push_back(carry);
  }
  friend bool operator>=(const Big& a, const Big& b) {
    const std::size_t size = std::max(a.limbs.size(), b.limbs.size());
    for (std::size_t i = size; i-- > 0;) {
      // Numbers of different sizes compare by value, a missing limb counting as zero.
      const std::uint32_t x = i < a.limbs.size() ? a.limbs[i] : 0;
      const std::uint32_t y = i < b.limbs.size() ? b.limbs[i] : 0;
      if (x != y) return x > y;
    }
    return true;
  }
  // Needs *this >= b. Otherwise the last borrow is dropped and the result wraps around at the size
  // of this number.
  void subtract(const Big& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs[i]} - borrow -
                                (i < b.limbs.size() ? std::int64_t{b.limbs[i]} : 0);
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      limbs[i] = static_cast<std::uint32_t>(difference);
    }
  }
};

// numerator / denominator, whose quotient lies in [2^63, 2^64), rounded to nearest
// with ties to even; the carry of a round-up is reported through `exponent`.
std::uint64_t roundedQuotient(const Big& numerator, const Big& denominator, int& exponent) {
  // Binary long division, one bit of the numerator at a time from the highest. The remainder is
  // below the denominator before each step, so after the doubling one subtraction is enough and
  // each step yields one quotient bit.
  Big remainder{{0}};
  std::uint64_t quotient = 0;
  for (int i = numerator.bitLength() - 1; i >= 0; --i) {
    remainder.doubleAndAdd(numerator.bit(i));
    quotient <<= 1;
    if (remainder >= denominator) {
      remainder.subtract(denominator);
      quotient |= 1;
    }
  }
  remainder.doubleAndAdd(false);  // compare the remainder with half the denominator
  const bool above = remainder >= denominator;
  Big twice = remainder;
  // When the doubled remainder is below the denominator this difference wraps and means nothing;
  // `above` keeps it out of the tie test below.
  twice.subtract(denominator);
  const bool tie = above && twice.bitLength() == 0;
  if (above && (!tie || (quotient & 1) != 0)) {
    // A quotient of all ones rounds up to 2^64, which wraps to 0. It is put back as 2^63 with the
    // exponent one higher, the same value in normal form.
    if (++quotient == 0) {
      quotient = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return quotient;
}

// Builds the expected factor for n >= 1 without any floating point. The exponent is set before the
// division because roundedQuotient may still raise it by one.
Extended nearestPowerOfTen(int n, bool negative) {
  const Big power = Big::powerOfTen(n);
  const int length = power.bitLength();
  int exponent;
  std::uint64_t significand;
  if (!negative) {
    // 10^n = q * 2^(length - 64)
    exponent = length - 1;
    // Up to 64 bits the power is exact: dividing by 1 leaves no remainder, so nothing rounds and
    // the shift only brings the leading bit to the top. For n = 1 the length is 4, the significand
    // 10 << 60 and the exponent 3.
    significand = length <= 64
                      ? roundedQuotient(power, Big{{1}}, exponent) << (64 - length)
                      : roundedQuotient(power, Big::powerOfTwo(length - 64), exponent);
  } else {
    // 10^-n = q * 2^-(length + 63)
    exponent = -length;
    // 10^n lies strictly between 2^(length - 1) and 2^length, which puts this quotient between
    // 2^63 and 2^64. For n = 1 it is 2^67 / 10, rounded up to 0xCCCCCCCCCCCCCCCD, with exponent
    // -4.
    significand = roundedQuotient(Big::powerOfTwo(length + 63), power, exponent);
  }
  return {significand, static_cast<std::uint16_t>(exponent + exponentBias)};
}

TEST(PowersOfTen, EachFactorIsTheNearestExtended) {
  // Highest digit checked in each octal place of the exponent; the last one, 5 in the place of 64,
  // is 10^320.
  const int digitsOfPlace[] = {7, 7, 5};
  for (int place = 0; place < 3; ++place) {
    for (int digit = 1; digit <= digitsOfPlace[place]; ++digit) {
      int n = digit;
      // n = digit * 8^place, so digit 3 in place 1 stands for 10^24.
      for (int p = 0; p < place; ++p) n *= 8;
      for (bool negative : {false, true}) {
        const Extended expected = nearestPowerOfTen(n, negative);
        const Extended actual = powerOfTenFactor(place, digit, negative);
        EXPECT_EQ(actual.significand, expected.significand)
            << "10^" << (negative ? "-" : "") << n << std::hex << " got " << actual.significand
            << " expected " << expected.significand;
        EXPECT_EQ(actual.signExponent, expected.signExponent)
            << "10^" << (negative ? "-" : "") << n;
      }
    }
  }
}

TEST(ScaleByPowerOfTen, ExactScalesTakeEachOctalPlace) {
  struct Case {
    std::uint64_t value;
    int exponent;
    Extended expected;
  };
  // Every result fits a 64-bit significand, so no rounding can hide a wrong factor. The last one
  // is 10^19 written as 5^19 * 2^19.
  const Case cases[] = {
      {12345, 0, fromInteger(12345)},
      {7, 3, fromInteger(7000)},
      {12345, 10, fromInteger(123'450'000'000'000)},  // octal 12: 10^2, then 10^8
      {1, 19, fromScaledInteger(19'073'486'328'125, 19)},  // octal 23: 10^3, then 10^16
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exponent);
    EXPECT_EQ(scaleByPowerOfTen(fromInteger(c.value), c.exponent), c.expected);
  }
}

TEST(ScaleByPowerOfTen, OneOctalDigitIsOneFactor) {
  struct Case {
    int exponent;
    int place, digit;
  };
  // The first and last digit of each place, as 56 = 7 * 8 and 320 = 5 * 64. Scaling 1 by a single
  // digit must return the factor itself, unrounded, for either sign of the exponent.
  const Case cases[] = {{1, 0, 1}, {7, 0, 7}, {8, 1, 1}, {56, 1, 7}, {64, 2, 1}, {320, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exponent);
    EXPECT_EQ(scaleByPowerOfTen(fromInteger(1), c.exponent),
              powerOfTenFactor(c.place, c.digit, false));
    EXPECT_EQ(scaleByPowerOfTen(fromInteger(1), -c.exponent),
              powerOfTenFactor(c.place, c.digit, true));
  }
}

TEST(ScaleByPowerOfTen, BeyondTheRangeIsAnOverflow) {
  // All significand bits set at the highest finite exponent, so even the smallest scaling up, by
  // ten, leaves the range.
  const Extended largest{~std::uint64_t{0}, exponentMask - 1};
  EXPECT_EQ(testing_support::raisedError([&] { scaleByPowerOfTen(largest, 1); }),
            runtime::error::Overflow);
}

}  // namespace
}  // namespace canopex::arithmetic
