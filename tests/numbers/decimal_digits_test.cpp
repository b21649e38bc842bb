/*
 * Checks the conversion of a Single to at most 16 decimal digits, and the rounding of such a
 * number to fewer digits. Tables of fixed cases come first. A sweep over at least 150,000 bit
 * patterns then compares each non-zero result with an exact expansion worked out here in integer
 * arithmetic, so the expected digits owe nothing to the arithmetic under test. The sweep takes the
 * kind of arithmetic as its parameter; the fixture selects it beforehand and puts the earlier
 * choice back afterwards.
 */
#include "tests/support/each_arithmetic.h"
#include "numbers/decimal_digits.h"
#include "tests/support/decimal_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/extended.h"
#include "runtime/run_time_error.h"

namespace canopex::numbers {
namespace {

using testing_support::DecimalNumber;
using testing_support::roundDigits;
using testing_support::toDecimalDigits;

arithmetic::Single nearest(float value) {
  // Copies the bit pattern of the float, so no Single arithmetic can alter the input on its way
  // in.
  return arithmetic::Single{std::bit_cast<std::uint32_t>(value)};
}

// The value is digits times ten to the exponent, which belongs to the last digit: "25" with -1 is
// 2.5, and "1" with 2 is 100.
DecimalNumber digitsOf(bool negative, std::string digits, int exponent) {
  return DecimalNumber{negative, std::move(digits), exponent};
}

// Digits are compared as strings, so both sides must be free of trailing zeros: "10" e0 and "1" e1
// would differ.
void expectDigits(const DecimalNumber& actual, const DecimalNumber& expected,
                  const std::string& what) {
  EXPECT_EQ(actual.negative, expected.negative) << what;
  EXPECT_EQ(actual.digits, expected.digits) << what;
  EXPECT_EQ(actual.exponent, expected.exponent) << what;
}

TEST(ToDecimalDigits, Examples) {
  struct Case {
    arithmetic::Single value;
    DecimalNumber expected;
  };
  const std::vector<Case> cases{
      // An exact half at the 17th digit goes toward zero.
      {nearest(447.05218505859375f), digitsOf(false, "4470521850585937", -13)},
      {nearest(64.000091552734375f), digitsOf(false, "6400009155273437", -14)},
      {nearest(5.9604644775390625e-8f), digitsOf(false, "5960464477539062", -23)},  // 2^-24
      {nearest(0.1f), digitsOf(false, "1000000014901161", -16)},
      {nearest(12.0f), digitsOf(false, "12", 0)},
      {nearest(1e30f), digitsOf(false, "1000000015047466", 15)},
      {nearest(-2.5f), digitsOf(true, "25", -1)},
      {nearest(100.0f), digitsOf(false, "1", 2)},
      {nearest(1e10f), digitsOf(false, "1", 10)},
      {nearest(3.4028235e38f), digitsOf(false, "3402823466385289", 23)},
      {arithmetic::Single{1}, digitsOf(false, "1401298464324817", -60)},  // smallest subnormal
      {arithmetic::Single{0}, digitsOf(false, "0", 0)},
      {arithmetic::Single{0x80000000}, digitsOf(false, "0", 0)},  // negative zero is not negative
  };
  for (const Case& c : cases) {
    expectDigits(toDecimalDigits(c.value), c.expected, "bits " + std::to_string(c.value.bits));
  }
}

TEST(ToDecimalDigits, InfinityOrNaNIsAnOverflow) {
  for (const std::uint32_t bits : {0x7F800000u, 0xFF800000u, 0x7FC00000u}) {
    try {
      toDecimalDigits(arithmetic::Single{bits});
      // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
      ADD_FAILURE() << "no error for bits " << bits;
    } catch (const runtime::RunTimeError& raised) {
      EXPECT_EQ(raised.number(), runtime::error::Overflow);
    }
  }
}

// Digits after the first dropped one have no say: 1249999 cut to two digits sees the 4 and gives
// 12. A carry can run through the whole number: 99.5 becomes 100, held as "1" e2. With no digits
// kept, the result is zero or one unit in the place above the first digit, so 0.096 gives 0.1.
TEST(RoundDigits, FirstDroppedDigitDecides) {
  struct Case {
    DecimalNumber before;
    int keep;
    DecimalNumber after;
  };
  const std::vector<Case> cases{
      {digitsOf(false, "12", 0), 5, digitsOf(false, "12", 0)},
      {digitsOf(false, "124", -1), 2, digitsOf(false, "12", 0)},
      {digitsOf(false, "125", -1), 2, digitsOf(false, "13", 0)},
      {digitsOf(true, "125", -1), 2, digitsOf(true, "13", 0)},
      {digitsOf(false, "1249999", -5), 2, digitsOf(false, "12", 0)},
      {digitsOf(false, "1204", 0), 3, digitsOf(false, "12", 2)},
      {digitsOf(false, "1299", -2), 3, digitsOf(false, "13", 0)},
      {digitsOf(false, "995", -1), 2, digitsOf(false, "1", 2)},
      {digitsOf(false, "5", -1), 0, digitsOf(false, "1", 0)},
      {digitsOf(false, "96", -3), 0, digitsOf(false, "1", -1)},
      {digitsOf(false, "4", -1), 0, digitsOf(false, "0", 0)},
      {digitsOf(true, "4999", -4), 0, digitsOf(true, "0", 0)},  // the sign stays
      {digitsOf(false, "0", 0), 0, digitsOf(false, "0", 0)},
  };
  for (const Case& c : cases) {
    // roundDigits works in place; the copy leaves c.before intact for the message.
    DecimalNumber value = c.before;
    roundDigits(value, c.keep);
    expectDigits(value, c.after, c.before.digits + " e" + std::to_string(c.before.exponent) +
                                     " keep " + std::to_string(c.keep));
  }
}

// The exact decimal expansion of a finite non-zero Single: all its significant
// digits and the power of ten of the last one.
struct Expansion {
  std::string digits;
  int exponent = 0;
};

// Ignores the sign bit. For 12.0 the significand is 12 * 2^20 and the binary exponent -20;
// multiplying by 5^20 gives 12 followed by 20 zeros at e-20, and stripping the zeros leaves "12"
// e0.
Expansion exactExpansion(std::uint32_t bits) {
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t significand = bits & 0x7FFFFF;
  // Subnormals have no implied leading bit and share the exponent of biased 1, since 1 - 150 is
  // also -149.
  int binaryExponent = -149;
  if (biased != 0) {
    significand |= 0x800000;
    binaryExponent = biased - 150;
  }
  // Little-endian limbs of nine decimal digits.
  std::vector<std::uint32_t> limbs{significand % 1'000'000'000, significand / 1'000'000'000};
  auto multiplyBy = [&limbs](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % 1'000'000'000);
      carry = product / 1'000'000'000;
    }
    // Appended after the loop, because growing the vector inside it would invalidate the
    // iteration.
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
  };
  // m * 2^e is m * 2^e * 10^0 for e >= 0, and m * 5^-e * 10^e below.
  const int steps = binaryExponent >= 0 ? binaryExponent : -binaryExponent;
  for (int i = 0; i < steps; ++i) multiplyBy(binaryExponent >= 0 ? 2 : 5);
  while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();

  Expansion result;
  result.digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    // Lower limbs need their leading zeros: limbs {5, 1} stand for 1000000005, not 15.
    result.digits += std::string(9 - part.size(), '0') + part;
  }
  result.exponent = binaryExponent >= 0 ? 0 : binaryExponent;
  while (result.digits.size() > 1 && result.digits.back() == '0') {
    result.digits.pop_back();
    ++result.exponent;
  }
  return result;
}

// A digit string of `length` digits taken as a number, plus one in its last place.
std::string incremented(std::string digits) {
  // Trailing nines turn to zeros and the digit before them goes up: "1299" gives "1300". All nines
  // grow by one digit, "99" to "100".
  std::size_t position = digits.size();
  while (position > 0 && digits[position - 1] == '9') digits[--position] = '0';
  if (position == 0) return "1" + digits;
  ++digits[position - 1];
  return digits;
}

// Brings a 16-digit candidate to the form without trailing zeros that the comparison needs; each
// zero dropped raises the exponent, so the value stays the same.
DecimalNumber normalised(bool negative, std::string digits, int exponent) {
  if (digits.size() == 17) {  // 9999999999999999 + 1
    digits.pop_back();
    ++exponent;
  }
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return DecimalNumber{negative, digits, exponent};
}

enum class Outcome { Decided, NearTheBiasedHalf, TieDown, TieUp };

// Checks one Single against its exact expansion: exact when it has at most 16
// digits; otherwise truncated or rounded up as the remainder beyond the 16th
// digit lies clearly below or clearly above the biased half (0.500183 of a unit).
// Within a few thousandths around it the rounding of the Extended scaling
// decides, and either neighbour is right.
Outcome checkAgainstExpansion(std::uint32_t bits) {
  const bool negative = (bits >> 31) != 0;
  const Expansion exact = exactExpansion(bits & 0x7FFFFFFF);
  const DecimalNumber actual = toDecimalDigits(arithmetic::Single{bits});
  const std::string what = "bits " + std::to_string(bits) + " exact " + exact.digits + " e" +
                           std::to_string(exact.exponent);
  if (exact.digits.size() <= 16) {
    expectDigits(actual, DecimalNumber{negative, exact.digits, exact.exponent}, what);
    return Outcome::Decided;
  }
  const std::string head = exact.digits.substr(0, 16);
  const std::string tail = exact.digits.substr(16);
  // Padding to six places makes string order the same as numeric order: a tail of "5" becomes
  // "500000" and falls between the two limits.
  const std::string tailPlaces = (tail + "000000").substr(0, 6);
  // For 2^-24 the expansion has 17 digits at e-24, so the 16-digit head stands at -24 + 17 - 16 =
  // -23.
  const int headExponent = exact.exponent + static_cast<int>(exact.digits.size()) - 16;
  const DecimalNumber down = normalised(negative, head, headExponent);
  const DecimalNumber up = normalised(negative, incremented(head), headExponent);
  if (tailPlaces < "498500") {
    expectDigits(actual, down, what);
    return Outcome::Decided;
  }
  if (tailPlaces >= "502000") {
    expectDigits(actual, up, what);
    return Outcome::Decided;
  }
  const bool wentDown = actual.digits == down.digits && actual.exponent == down.exponent;
  const bool wentUp = actual.digits == up.digits && actual.exponent == up.exponent;
  EXPECT_TRUE(wentDown || wentUp) << what << " got " << actual.digits << " e" << actual.exponent;
  EXPECT_EQ(actual.negative, negative) << what;
  // The expansion has no trailing zeros, so an exact half is the single digit "5" and nothing
  // else.
  if (tail == "5") return wentUp ? Outcome::TieUp : Outcome::TieDown;
  return Outcome::NearTheBiasedHalf;
}

class ToDecimalDigitsAgainstExpansion
    : public ::testing::TestWithParam<arithmetic::ArithmeticKind> {
 protected:
  void SetUp() override {
    if (GetParam() == arithmetic::ArithmeticKind::Hardware &&
        !arithmetic::hardwareArithmeticAvailable()) {
      GTEST_SKIP() << "no 80-bit hardware format in this build";
    }
    previous_ = arithmetic::selectedArithmetic();
    arithmetic::selectArithmetic(GetParam());
  }
  void TearDown() override { arithmetic::selectArithmetic(previous_); }

 private:
  // TearDown also runs after a skipped SetUp, and then selects this initial value.
  arithmetic::ArithmeticKind previous_ = arithmetic::ArithmeticKind::Software;
};

TEST_P(ToDecimalDigitsAgainstExpansion, NearestAtSixteenDigits) {
  std::vector<std::uint32_t> samples;
  // Around every power of ten in range, where the scale changes.
  for (int power = -45; power <= 38; ++power) {
    const std::string literal = "1e" + std::to_string(power);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(std::strtof(literal.c_str(), nullptr));
    for (std::uint32_t delta = 0; delta <= 4; ++delta) {
      samples.push_back(bits + delta);
      // The guard keeps the subtraction from wrapping below zero near the smallest subnormal.
      if (bits > delta) samples.push_back(bits - delta);
    }
  }
  // Small integers, halves and quarters: short exact expansions.
  for (std::uint32_t n = 0; n <= 5000; ++n) {
    samples.push_back(std::bit_cast<std::uint32_t>(static_cast<float>(n) / 4));
  }
  // Every binary exponent, including the subnormals.
  for (std::uint32_t biased = 0; biased < 255; ++biased) {
    samples.push_back(biased << 23 | 1);
    samples.push_back(biased << 23 | 0x7FFFFF);
  }
  // The fixed seed gives the same samples in each run. Negative values come only from this part.
  std::mt19937 random(20241222);
  while (samples.size() < 150'000) {
    const std::uint32_t bits = static_cast<std::uint32_t>(random());
    // Infinities and NaNs raise an error instead of giving digits, so they are left out.
    if ((bits & 0x7F800000) != 0x7F800000) samples.push_back(bits);
  }

  int tiesDown = 0;
  int tiesUp = 0;
  for (const std::uint32_t bits : samples) {
    // Zero has no expansion in the sense used here; the table of examples covers it.
    if ((bits & 0x7FFFFFFF) == 0) continue;
    const Outcome outcome = checkAgainstExpansion(bits);
    if (outcome == Outcome::TieDown) ++tiesDown;
    if (outcome == Outcome::TieUp) ++tiesUp;
    // Stops at the first bad sample rather than reporting thousands.
    if (HasFailure()) return;
  }
  // Exact halves at the 17th digit go toward zero, but for the last bit of the
  // scaled value in a few of them.
  EXPECT_GT(tiesDown, 100);
  // Fewer than one tie up for every 50 down: with 150 down, 2 up pass and 3 fail.
  EXPECT_LT(tiesUp * 50, tiesDown);
}

CANOPEX_FOR_EACH_ARITHMETIC(ToDecimalDigitsAgainstExpansion);

}  // namespace
}  // namespace canopex::numbers
