#pragma once
// A Single in decimal: at most 16 significant digits, the form every printed
// number is rounded and laid out from. ShortDecimal holds the digits in place,
// for the formatting of every printed field without allocation.
#include <array>

#include "arithmetic/single.h"

namespace canopex::numbers {

struct ShortDecimal {
  bool negative = false;  // below zero; zero of either sign is not negative
  // digits[0..length): 1..16 digits, no leading or trailing zeros ("0" for zero)
  std::array<char, 16> digits{'0'};
  int length = 1;
  int exponent = 0;  // magnitude = digits (as an integer) * 10^exponent

  bool isZero() const { return length == 1 && digits[0] == '0'; }
};

// Count of digits before the decimal point: zero or negative below 1, and 0 for zero.
int integerDigits(const ShortDecimal& value);

// The value reduced to 16 significant digits. The magnitude is scaled into
// [0.1, 1) in Extended arithmetic, 922 * 2^-64 (just under half a unit of the
// 16th place) is added, and the first 16 decimal places of the sum are taken:
// nearest at 16 digits, with exact and very near halves going toward zero.
// An infinity or a NaN raises the overflow error.
ShortDecimal toShortDecimal(arithmetic::Single value);

// Keeps the first `keep` digits (keep >= 0), rounding half away from zero on the
// first dropped digit; keep 0 gives 1 at the next place up or zero. The sign is
// left as it is, even when the result is zero.
void roundDigits(ShortDecimal& value, int keep);

}  // namespace canopex::numbers
