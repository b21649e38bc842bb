#include "numbers/decimal_digits.h"

#include <charconv>
#include <cstdint>

#include "arithmetic/extended.h"
#include "arithmetic/formula.h"
#include "arithmetic/powers_of_ten.h"
#include "runtime/run_time_error.h"

namespace canopex::numbers {

namespace {

constexpr std::uint64_t tenToThe16 = 10'000'000'000'000'000;

// Drops the trailing zeros of digits[0..length) (keeping one digit) into the
// exponent; the new length.
int stripTrailingZeros(const char* digits, int length, int& exponent) {
  int end = length;
  while (end > 1 && digits[end - 1] == '0') --end;
  exponent += length - end;
  return end;
}

// roundDigits on digits[0..length), in place; the new length.
int roundDigitRun(char* digits, int length, int keep, int& exponent) {
  if (keep < 0 || length <= keep) return length;
  const bool up = digits[keep] >= '5';
  exponent += length - keep;
  if (!up) {
    if (keep == 0) {
      digits[0] = '0';
      exponent = 0;
      return 1;
    }
    return stripTrailingZeros(digits, keep, exponent);
  }
  int position = keep;
  while (position > 0 && digits[position - 1] == '9') digits[--position] = '0';
  if (position == 0) {
    // Every kept digit was 9 (or none was kept): one unit of the next place up.
    exponent += keep;
    digits[0] = '1';
    return 1;
  }
  ++digits[position - 1];
  return stripTrailingZeros(digits, keep, exponent);
}

}  // namespace

int integerDigits(const ShortDecimal& value) {
  if (value.isZero()) return 0;
  return value.length + value.exponent;
}

ShortDecimal toShortDecimal(arithmetic::Single value) {
  const arithmetic::Single magnitudeBits{value.bits & 0x7FFFFFFF};
  if (magnitudeBits.bits == 0) return {};
  // Every operation that could give an infinity or a NaN faults first; should one
  // still arrive, it is the fault of a value beyond the Single range.
  if (magnitudeBits.bits >= 0x7F800000) runtime::raiseRunTimeError(runtime::error::Overflow);

  // The magnitude scaled by 10^-k into [0.1, 1), plus just under half a unit
  // of the 16th place. k starts within one of floor(binary exponent * log10 2),
  // so never above the count of integer digits; the loop moves up to it.
  int k = 0;
  const arithmetic::Extended sum = arithmetic::evaluateFormula([&](auto f) {
    const auto one = f.integer(1);
    k = (arithmetic::binaryExponent(arithmetic::load(magnitudeBits)) * 78913) >> 18;
    auto scaled = arithmetic::scaleByPowerOfTen(f.load(magnitudeBits), -k);
    while (!arithmetic::compareLess(scaled, one)) {
      ++k;
      scaled = arithmetic::scaleByPowerOfTen(f.load(magnitudeBits), -k);
    }
    return arithmetic::add(scaled, f.scaled(922, -64));
  });
  // The first sixteen decimal places of the sum, which lies below 2: up to
  // seventeen digits before their trailing zeros go.
  const std::uint64_t places = arithmetic::integerPartOfProduct(sum, tenToThe16);
  if (places == 0) return {};

  char text[20];
  const int length = static_cast<int>(std::to_chars(text, text + sizeof text, places).ptr - text);
  ShortDecimal result;
  result.negative = (value.bits >> 31) != 0;
  result.exponent = k - 16;
  result.length = stripTrailingZeros(text, length, result.exponent);
  for (int i = 0; i < result.length; ++i) result.digits[static_cast<std::size_t>(i)] = text[i];
  return result;
}

void roundDigits(ShortDecimal& value, int keep) {
  value.length = roundDigitRun(value.digits.data(), value.length, keep, value.exponent);
}

}  // namespace canopex::numbers
