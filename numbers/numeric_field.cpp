#include "numbers/numeric_field.h"

#include <algorithm>

#include "numbers/decimal_digits.h"

namespace canopex {

namespace {

// The digit at `index` of the number, counting from the first integer digit;
// places outside the digit string are zeros.
char digitAt(const DecimalNumber& value, int index) {
  if (value.digits == "0" || index < 0 || index >= static_cast<int>(value.digits.size())) return '0';
  return value.digits[static_cast<std::size_t>(index)];
}

void appendDigits(std::string& out, const DecimalNumber& value, int from, int count) {
  for (int i = 0; i < count; ++i) out += digitAt(value, from + i);
}

// "." and the field's decimals, the first of them at `firstDecimal` of the digit
// string (negative for a magnitude below 0.1: zeros come first).
void appendDecimalPart(std::string& out, NumericField field, const DecimalNumber& value,
                       int firstDecimal) {
  if (!field.hasPoint) return;
  out += '.';
  appendDigits(out, value, firstDecimal, field.decimalPlaces);
}

// "%", the sign place, the digits of the mantissa and a signed two-digit exponent.
std::string exponentialForm(NumericField field, DecimalNumber value) {
  const int places = std::max(field.integerPlaces - 1, 0);
  roundDigits(value, std::max(places + field.decimalPlaces, 1));
  const int power = integerDigits(value) - places;

  std::string out = "%";
  out += value.negative ? '-' : ' ';
  appendDigits(out, value, 0, places);
  appendDecimalPart(out, field, value, places);
  out += 'E';
  out += power < 0 ? '-' : '+';
  const int magnitude = power < 0 ? -power : power;
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

}  // namespace

std::string formatNumericField(NumericField field, Single value) {
  const DecimalNumber unrounded = toDecimalDigits(value);
  DecimalNumber d = unrounded;
  const int sign = d.negative ? 1 : 0;
  roundDigits(d, integerDigits(d) + field.decimalPlaces);  // a negative keep leaves d as it is

  // A value rounded to below 1 has no integer digits; one left unrounded (far
  // below the field's last decimal) counts the same.
  const int integerCount = std::max(integerDigits(d), 0);
  const int excess = integerCount + sign - field.integerPlaces;
  if (excess >= 5) return exponentialForm(field, unrounded);

  std::string out;
  const bool leadingZero = integerCount == 0 && excess < 0;
  if (excess < 0) out.append(static_cast<std::size_t>(-excess - (leadingZero ? 1 : 0)), ' ');
  if (excess > 0) out += '%';
  if (d.negative) out += '-';
  if (leadingZero) {
    out += '0';
  } else {
    appendDigits(out, d, 0, integerCount);
  }
  appendDecimalPart(out, field, d, integerDigits(d));
  return out;
}

}  // namespace canopex
