#include "numbers/numeric_field.h"

#include <algorithm>
#include <charconv>

#include "numbers/decimal_digits.h"

namespace canopex::numbers {

namespace {

// The digit at `index` of the number, counting from the first integer digit;
// places outside the digit string are zeros.
char digitAt(const ShortDecimal& value, int index) {
  if (value.isZero() || index < 0 || index >= value.length) return '0';
  return value.digits[static_cast<std::size_t>(index)];
}

// The text is built the same way into a string or into a NumericFieldText.
template <class Text>
void appendDigits(Text& out, const ShortDecimal& value, int from, int count) {
  for (int i = 0; i < count; ++i) out.push_back(digitAt(value, from + i));
}

// "." and the field's decimals, the first of them at `firstDecimal` of the digit
// string (negative for a magnitude below 0.1: zeros come first).
template <class Text>
void appendDecimalPart(Text& out, NumericField field, const ShortDecimal& value, int firstDecimal) {
  if (!field.hasPoint) return;
  out.push_back('.');
  appendDigits(out, value, firstDecimal, field.decimalPlaces);
}

// "%", the sign place, the digits of the mantissa and a signed exponent of at
// least two digits.
template <class Text>
void appendExponentialForm(Text& out, NumericField field, ShortDecimal value) {
  const int places = std::max(field.integerPlaces - 1, 0);
  roundDigits(value, std::max(places + field.decimalPlaces, 1));
  const int power = integerDigits(value) - places;

  out.push_back('%');
  out.push_back(value.negative ? '-' : ' ');
  appendDigits(out, value, 0, places);
  appendDecimalPart(out, field, value, places);
  out.push_back('E');
  out.push_back(power < 0 ? '-' : '+');
  const int magnitude = power < 0 ? -power : power;
  char digits[12];
  const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  if (magnitude < 10) out.push_back('0');
  for (const char* digit = digits; digit != end; ++digit) out.push_back(*digit);
}

template <class Text>
void appendField(Text& out, NumericField field, arithmetic::Single value) {
  const ShortDecimal unrounded = toShortDecimal(value);
  ShortDecimal d = unrounded;
  const int sign = d.negative ? 1 : 0;
  roundDigits(d, integerDigits(d) + field.decimalPlaces);  // a negative keep leaves d as it is

  // A value rounded to below 1 has no integer digits; one left unrounded (far
  // below the field's last decimal) counts the same.
  const int integerCount = std::max(integerDigits(d), 0);
  const int excess = integerCount + sign - field.integerPlaces;
  if (excess >= 5) {
    appendExponentialForm(out, field, unrounded);
    return;
  }

  const bool leadingZero = integerCount == 0 && excess < 0;
  if (excess < 0) out.append(static_cast<std::size_t>(-excess - (leadingZero ? 1 : 0)), ' ');
  if (excess > 0) out.push_back('%');
  if (d.negative) out.push_back('-');
  if (leadingZero) {
    out.push_back('0');
  } else {
    appendDigits(out, d, 0, integerCount);
  }
  appendDecimalPart(out, field, d, integerDigits(d));
}

}  // namespace

std::string formatNumericField(NumericField field, arithmetic::Single value) {
  std::string out;
  appendField(out, field, value);
  return out;
}

NumericFieldText formatNumericFieldText(NumericField field, arithmetic::Single value) {
  NumericFieldText out;
  appendField(out, field, value);
  return out;
}

}  // namespace canopex::numbers
