#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>

#include "tests/support/each_arithmetic.h"
#include "tests/support/raised_error.h"
#include "arithmetic/extended.h"
#include "runtime/run_time_error.h"

namespace canopex::arithmetic {
namespace {

// Long double is the 80-bit format here, used only as the reference model.
Extended extended(long double value) {
  Extended result;
  std::memcpy(&result.significand, &value, sizeof result.significand);
  std::memcpy(&result.signExponent, reinterpret_cast<const char*>(&value) + 8,
              sizeof result.signExponent);
  return result;
}

long double native(Extended value) {
  long double result = 0;
  std::memcpy(&result, &value.significand, sizeof value.significand);
  std::memcpy(reinterpret_cast<char*>(&result) + 8, &value.signExponent,
              sizeof value.signExponent);
  return result;
}

std::optional<std::uint16_t> sineError(long double x) {
  return testing_support::raisedError([&] { sineOf(extended(x)); });
}

// The argument is reduced by pi/4 rounded to 64 bits, which exceeds pi/4 by delta;
// an argument whose quotient n (rounded up to even, as odd octants are measured
// back from the next multiple) is m thus gets the sine of x - m delta.
constexpr long double quarterPi64 = 0xC90FDAA22168C235p-64L;
constexpr long double delta = 1.2541394031670830059e-20L;

long double referenceSine(long double x) {
  long double n = std::floor(std::fabs(x) / quarterPi64);
  if (std::fmod(n, 2.0L) == 1) n += 1;
  return sinl(x) - std::copysign(n, x) * delta * cosl(x);
}

// Distance in units of the last place of the 64-bit significand of the reference.
long double ulpsOff(long double value, long double reference) {
  return std::fabs(value - reference) / std::ldexp(1.0L, std::ilogb(reference) - 63);
}

class Sine : public ::testing::TestWithParam<ArithmeticKind> {
 protected:
  void SetUp() override {
#if LDBL_MANT_DIG != 64
    GTEST_SKIP() << "the reference model needs the 80-bit long double";
#endif
    selectArithmetic(GetParam());
  }
  void TearDown() override { selectArithmetic(ArithmeticKind::Hardware); }
};

TEST_P(Sine, AccurateAgainstTheReference) {
  struct Range {
    long double from, to;
    long double ulps;  // the reference itself may be one off
  };
  const Range ranges[] = {
      {1.5707963267948966L, 3.1415926L, 1},  // where the gore's arguments lie
      {0, 0.7853981633974483L, 2},
      {-10, 10, 2},
      {1e-9L, 1e-3L, 2},
      {1e3L, 1e6L, 2},
      {1.3e8L, 2.147e9L, 3},
  };
  std::mt19937_64 generator(20240601);
  for (const Range& range : ranges) {
    SCOPED_TRACE(static_cast<double>(range.from));
    std::uniform_real_distribution<long double> distribution(range.from, range.to);
    for (int i = 0; i < 4000; ++i) {
      const long double x = distribution(generator);
      ASSERT_LE(ulpsOff(native(sineOf(extended(x))), referenceSine(x)), range.ulps)
          << "x = " << static_cast<double>(x);
    }
  }
}

TEST_P(Sine, OddSymmetryAndSignedZero) {
  for (const long double x : {1e-20L, 0.5L, 1.5707950592041016L, 3.0707950592041016L, 7.0L,
                              1e5L, 2e9L}) {
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_EQ(sineOf(extended(-x)), negate(sineOf(extended(x))));
  }
  EXPECT_EQ(sineOf(extended(0.0L)), extended(0.0L));
  EXPECT_EQ(sineOf(extended(-0.0L)), extended(-0.0L));
  // A tiny argument is its own sine.
  EXPECT_EQ(sineOf(extended(1e-30L)), extended(1e-30L));
  EXPECT_EQ(sineOf(extended(-0x1p-16400L)), extended(-0x1p-16400L));
}

TEST_P(Sine, WholeQuarterTurnsOfTheReduction) {
  // Multiples of the 64-bit pi/4 leave no remainder: the cosine of 0 is exact.
  EXPECT_EQ(sineOf(extended(2 * quarterPi64)), extended(1.0L));
  EXPECT_EQ(sineOf(extended(-2 * quarterPi64)), extended(-1.0L));
  EXPECT_EQ(sineOf(extended(6 * quarterPi64)), extended(-1.0L));
}

TEST_P(Sine, ArgumentLimits) {
  struct Case {
    long double x;
    std::optional<std::uint16_t> error;
  };
  const Case cases[] = {
      {2e9L, std::nullopt},
      {-2e9L, std::nullopt},
      {0x1p31L, std::nullopt},
      {-0x1p31L, std::nullopt},
      {0x1p27L + 0.5L, std::nullopt},
      {std::nextafter(0x1p31L, 0x1p32L), runtime::error::IllegalFunctionCall},
      {3e9L, runtime::error::IllegalFunctionCall},
      {-3e9L, runtime::error::IllegalFunctionCall},
      {1e300L, runtime::error::IllegalFunctionCall},
      {HUGE_VALL, runtime::error::IllegalFunctionCall},
      {-HUGE_VALL, runtime::error::IllegalFunctionCall},
      {std::nanl(""), runtime::error::IllegalFunctionCall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(sineError(c.x), c.error);
  }
  const long double large = native(sineOf(extended(2e9L)));
  EXPECT_LE(std::fabs(large - referenceSine(2e9L)), 1e-15L);
}

CANOPEX_FOR_EACH_ARITHMETIC(Sine);

}  // namespace
}  // namespace canopex::arithmetic
