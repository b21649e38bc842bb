/*
 * Checks which operations on Extended values, and which stores to a Single, raise a run-time
 * error, and what the others return, down to the last bit. The fixture selects an arithmetic
 * before each test, so one set of expectations holds for every kind it is run with. Faults are
 * tested by passing an operation as a closure and comparing the error code it raises, where no
 * code means that it must finish silently. The remaining tests compare results directly: special
 * values and subnormals, rounding to a Single, and ordering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "tests/support/each_arithmetic.h"
#include "tests/support/raised_error.h"
#include "tests/support/single_values.h"
#include "arithmetic/extended.h"
#include "arithmetic/detail/extended_format.h"
#include "runtime/run_time_error.h"

namespace canopex::arithmetic {
namespace {

using testing_support::single;
// Takes the same way as a program's Single, through load, so the operand is exactly the float
// given, already rounded to 24 bits.
Extended number(float value) { return load(single(value)); }
// significand * 2^(exponent - 63)
Extended exact(std::uint64_t significand, int exponent) {
  // The top bit of the significand stands for 2^exponent. The sum must stay within the exponent
  // field; values below 2^-16382 are written as Extended{bits, 0} instead.
  return {significand, static_cast<std::uint16_t>(exponent + exponentBias)};
}
Extended power(int exponent) { return exact(integerBit, exponent); }

constexpr float largest = std::numeric_limits<float>::max();
constexpr float infinity = std::numeric_limits<float>::infinity();
// One step below 2^16384: doubling it, halving its divisor or adding it to itself leaves the range
// of Extended.
const Extended largestExtended = exact(~std::uint64_t{0}, exponentMask - 1 - exponentBias);

// Drops the operation's result and keeps just the error code, or nullopt if none was raised.
template <class Operation>
std::optional<std::uint16_t> errorOf(Operation&& operation) {
  return testing_support::raisedError(std::forward<Operation>(operation));
}

// The selected arithmetic outlasts a single call, so each test sets it first and puts Hardware
// back afterwards; otherwise later tests in the same process would run with the last kind chosen
// here.
class ExtendedFaults : public ::testing::TestWithParam<ArithmeticKind> {
 protected:
  void SetUp() override { selectArithmetic(GetParam()); }
  void TearDown() override { selectArithmetic(ArithmeticKind::Hardware); }
};

TEST_P(ExtendedFaults, FaultingOperations) {
  struct Case {
    const char* what;
    std::function<void()> operation;
    std::optional<std::uint16_t> error;
  };
  // A finite nonzero value over zero is a division by zero, whatever the signs, while the
  // undefined forms 0 / 0, inf / inf, inf - inf and 0 * inf count as overflow. Near the largest
  // Single the last place is worth 2^104. Adding 2^103 is therefore a tie, which goes to the even
  // neighbour 2^128 and overflows; adding 2^102 falls back to the largest Single.
  const Case cases[] = {
      {"root of -1", [] { squareRoot(number(-1)); }, runtime::error::IllegalFunctionCall},
      {"root of a negative subnormal", [] { squareRoot(load(singleFromBits(0x80000001))); },
       runtime::error::IllegalFunctionCall},
      {"root of -inf", [] { squareRoot(number(-infinity)); }, runtime::error::IllegalFunctionCall},
      {"1 / 0", [] { divide(number(1), number(0)); }, runtime::error::DivisionByZero},
      {"-1 / +0", [] { divide(number(-1), number(0)); }, runtime::error::DivisionByZero},
      {"1 / -0", [] { divide(number(1), number(-0.0f)); }, runtime::error::DivisionByZero},
      {"subnormal / 0", [] { divide(load(singleFromBits(1)), number(0)); },
       runtime::error::DivisionByZero},
      {"0 / 0", [] { divide(number(0), number(0)); }, runtime::error::Overflow},
      {"-0 / 0", [] { divide(number(-0.0f), number(0)); }, runtime::error::Overflow},
      {"inf / 0 is inf", [] { divide(number(infinity), number(0)); }, std::nullopt},
      {"inf / inf", [] { divide(number(infinity), number(infinity)); }, runtime::error::Overflow},
      {"inf - inf", [] { add(number(infinity), number(-infinity)); }, runtime::error::Overflow},
      {"0 * inf", [] { multiply(number(0), number(infinity)); }, runtime::error::Overflow},
      {"beyond Extended: add", [] { add(largestExtended, largestExtended); },
       runtime::error::Overflow},
      {"beyond Extended: multiply", [] { multiply(largestExtended, number(2)); },
       runtime::error::Overflow},
      {"beyond Extended: divide", [] { divide(largestExtended, number(0.5f)); },
       runtime::error::Overflow},
      {"Extended underflow is silent", [] { multiply(power(-16000), power(-16000)); },
       std::nullopt},
      {"store of largest * 1.0000001",
       [] { storeSingle(multiply(number(largest), number(1.0000001f))); },
       runtime::error::Overflow},
      {"store of -largest * 1.0000001",
       [] { storeSingle(multiply(number(-largest), number(1.0000001f))); },
       runtime::error::Overflow},
      {"store of largest + half its last place: the tie goes up to 2^128",
       [] { storeSingle(add(number(largest), power(103))); }, runtime::error::Overflow},
      {"store of largest + a quarter of its last place rounds down",
       [] { storeSingle(add(number(largest), power(102))); }, std::nullopt},
      {"store of 2^-166 underflows silently", [] { storeSingle(power(-166)); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf(c.operation), c.error);
  }
}

TEST_P(ExtendedFaults, ResultsWithoutFault) {
  // Negative zero is the one negative operand here whose root is no fault.
  EXPECT_EQ(squareRoot(number(-0.0f)), number(-0.0f));
  EXPECT_EQ(squareRoot(number(0)), number(0));
  EXPECT_EQ(squareRoot(number(2.25f)), number(1.5f));
  // The fault table shows that this raises nothing; here its result is pinned down too.
  EXPECT_EQ(divide(number(infinity), number(0)), number(infinity));
  EXPECT_EQ(storeSingle(add(number(largest), power(102))), single(largest));
  // A subnormal Single loads exactly.
  EXPECT_EQ(load(singleFromBits(0x00000001)), power(-149));
  // The bits are those of the negative subnormal with all 23 fraction bits set, (2^23 - 1) *
  // 2^-149. Its leading bit is worth 2^(22 - 149) = 2^-127, and the 23 ones move to the top of the
  // significand.
  EXPECT_EQ(load(singleFromBits(0x807FFFFF)), negate(exact(0xFFFFFE0000000000, -127)));
  // Extended results below its normal range become subnormal, ties to even.
  EXPECT_EQ(multiply(power(-16382), number(0.5f)), (Extended{integerBit >> 1, 0}));
  // Half of the last bit is a tie between 0 and 1 and goes to the even 0. Half of 3 is 1.5, a tie
  // between 1 and 2, and goes to 2. The parentheses keep the comma in the braces from splitting
  // the macro's arguments.
  EXPECT_EQ(multiply(Extended{1, 0}, number(0.5f)), (Extended{0, 0}));
  EXPECT_EQ(multiply(Extended{3, 0}, number(0.5f)), (Extended{2, 0}));
}

TEST_P(ExtendedFaults, StoreRoundsToNearestEvenAt24Bits) {
  struct Case {
    const char* what;
    Extended value;
    std::uint32_t bits;
  };
  // A normal Single keeps the top 24 of the 64 bits, so bit 39 alone among the dropped ones is a
  // tie, and a single bit set below it must still tip the result upwards. Below 2^-126 the step
  // stays at 2^-149 and fewer bits are kept. With 0xFFFFFF0000000000 at -127 the value is (2^23 -
  // 0.5) * 2^-149: the tie goes to the even 2^23, and the carry turns a subnormal into the least
  // normal, 0x00800000.
  const Case cases[] = {
      {"1 + 2^-24: tie, down to even", exact(0x8000008000000000, 0), 0x3F800000},
      {"1 + 3 * 2^-24: tie, up to even", exact(0x8000018000000000, 0), 0x3F800002},
      {"just above the tie", exact(0x8000008000000001, 0), 0x3F800001},
      {"just below the tie", exact(0x8000007FFFFFFFFF, 0), 0x3F800000},
      {"1 - 2^-25: tie across the binade, up to 1", exact(0xFFFFFF8000000000, -1), 0x3F800000},
      {"negative tie", negate(exact(0x8000018000000000, 0)), 0xBF800002},
      {"least subnormal exactly", power(-149), 0x00000001},
      {"half the least subnormal: tie to 0", power(-150), 0x00000000},
      {"just above half the least subnormal", exact(integerBit | (1ull << 13), -150), 0x00000001},
      {"1.5 least subnormals: tie up to 2", exact(0xC000000000000000, -149), 0x00000002},
      {"tie between the largest subnormal and the least normal", exact(0xFFFFFF0000000000, -127),
       0x00800000},
      {"a quarter of the least subnormal, negative", negate(power(-151)), 0x80000000},
      {"far below", power(-1000), 0x00000000},
      {"largest Single", number(largest), 0x7F7FFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Comparing bits and not floats tells -0 from +0, which matters where a negative value
    // underflows to 0x80000000.
    EXPECT_EQ(storeSingle(c.value).bits, c.bits);
  }
}

TEST_P(ExtendedFaults, CompareLessIsExactAndStrict) {
  struct Case {
    Extended a, b;
    bool less;
  };
  const Extended nan = number(std::numeric_limits<float>::quiet_NaN());
  // Zeros of either sign are equal, and a NaN on either side is never less. The smallest subnormal
  // must still differ from zero, and 1 from 1 + 2^-63, so neither operand may be flushed or
  // narrowed before the comparison.
  const Case cases[] = {
      {number(1), number(1), false},
      {number(-0.0f), number(0), false},
      {number(0), number(-0.0f), false},
      {number(1), number(2), true},
      {number(2), number(1), false},
      {number(-2), number(-1), true},
      {number(-1), number(-2), false},
      {number(-1), number(0), true},
      {number(-0.0f), Extended{1, 0}, true},
      {negate(Extended{1, 0}), number(0), true},
      {exact(integerBit, 0), exact(integerBit | 1, 0), true},  // last bit of 64
      {nan, number(1), false},
      {number(1), nan, false},
      {number(-infinity), number(-largest), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareLess(c.a, c.b), c.less);
  }
}

// Parameterised tests run only once they are instantiated, so without this line none of the tests
// above would be carried out.
CANOPEX_FOR_EACH_ARITHMETIC(ExtendedFaults);

}  // namespace
}  // namespace canopex::arithmetic
