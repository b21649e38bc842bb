#include "numbers/decimal_digits.h"

#include <cstdint>

#include "arithmetic/extended.h"
#include "runtime/run_time_error.h"

namespace canopex {

namespace {

constexpr std::uint64_t tenToThe16 = 10'000'000'000'000'000;

void stripTrailingZeros(DecimalNumber& value) {
  std::size_t end = value.digits.size();
  while (end > 1 && value.digits[end - 1] == '0') --end;
  value.exponent += static_cast<int>(value.digits.size() - end);
  value.digits.resize(end);
}

DecimalNumber zero() { return DecimalNumber{false, "0", 0}; }

}  // namespace

int integerDigits(const DecimalNumber& value) {
  if (value.digits == "0") return 0;
  return static_cast<int>(value.digits.size()) + value.exponent;
}

DecimalNumber toDecimalDigits(Single value) {
  const Single magnitudeBits{value.bits & 0x7FFFFFFF};
  if (magnitudeBits.bits == 0) return zero();
  // Every operation that could give an infinity or a NaN faults first; should one
  // still arrive, it is the fault of a value beyond the Single range.
  if (magnitudeBits.bits >= 0x7F800000) raiseRunTimeError(error::Overflow);
  const Extended magnitude = load(magnitudeBits);

  // Within one of floor(binary exponent * log10 2), so never above the count of
  // integer digits; the loop moves up to it.
  int k = (binaryExponent(magnitude) * 78913) >> 18;
  const Extended one = fromInteger(1);
  Extended scaled = scaleByPowerOfTen(magnitude, -k);
  while (!compareLess(scaled, one)) {
    ++k;
    scaled = scaleByPowerOfTen(magnitude, -k);
  }

  const Extended justUnderHalfUnit = fromScaledInteger(922, -64);
  // The first sixteen decimal places of the sum, which lies below 2.
  const std::uint64_t places = integerPartOfProduct(add(scaled, justUnderHalfUnit), tenToThe16);
  if (places == 0) return zero();

  DecimalNumber result{(value.bits >> 31) != 0, std::to_string(places), k - 16};
  stripTrailingZeros(result);
  return result;
}

void roundDigits(DecimalNumber& value, int keep) {
  if (keep < 0 || value.digits.size() <= static_cast<std::size_t>(keep)) return;
  const auto kept = static_cast<std::size_t>(keep);
  const bool up = value.digits[kept] >= '5';
  value.exponent += static_cast<int>(value.digits.size() - kept);
  value.digits.resize(kept);
  if (!up) {
    if (kept == 0) {
      value.digits.assign(1, '0');
      value.exponent = 0;
      return;
    }
    stripTrailingZeros(value);
    return;
  }
  std::size_t position = kept;
  while (position > 0 && value.digits[position - 1] == '9') value.digits[--position] = '0';
  if (position == 0) {
    // Every kept digit was 9 (or none was kept): one unit of the next place up.
    value.exponent += static_cast<int>(kept);
    value.digits.assign(1, '1');
    return;
  }
  ++value.digits[position - 1];
  stripTrailingZeros(value);
}

}  // namespace canopex
