#pragma once
// layer: numbers
// toShortDecimal's result with its digits as a string, for tests that compare
// and print decimal digits.
#include <cstddef>
#include <string>

#include "numbers/decimal_digits.h"

namespace canopex::testing_support {

struct DecimalNumber {
  bool negative = false;     // below zero; zero of either sign is not negative
  std::string digits = "0";  // 1..16 digits, no leading or trailing zeros ("0" for zero)
  int exponent = 0;          // magnitude = digits (as an integer) * 10^exponent
};

inline DecimalNumber decimalNumberOf(const numbers::ShortDecimal& value) {
  return {value.negative, std::string(value.digits.data(), static_cast<std::size_t>(value.length)),
          value.exponent};
}

inline DecimalNumber toDecimalDigits(arithmetic::Single value) {
  return decimalNumberOf(numbers::toShortDecimal(value));
}

// roundDigits of decimal_digits.h on up to 16 digits.
inline void roundDigits(DecimalNumber& value, int keep) {
  numbers::ShortDecimal digits;
  digits.negative = value.negative;
  digits.length = static_cast<int>(value.digits.size());
  for (std::size_t i = 0; i < value.digits.size(); ++i) digits.digits.at(i) = value.digits[i];
  digits.exponent = value.exponent;
  canopex::numbers::roundDigits(digits, keep);
  value = decimalNumberOf(digits);
}

}  // namespace canopex::testing_support
