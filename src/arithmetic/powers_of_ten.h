#pragma once
// The Extended values nearest to the powers of ten that decimal conversions scale
// by: 10^1 .. 10^7, 10^8, 10^16 .. 10^56 (steps of 8), 10^64 .. 10^320 (steps of
// 64), and their reciprocals: the factors of scaleByPowerOfTen, which applies a
// scale k by its octal digits, lowest first: 10^d0, 10^(8*d1), 10^(64*d2).
#include "arithmetic/extended.h"

namespace canopex::arithmetic {

// digit 1..7 of the given octal place (0: units, 1: eights, 2: sixty-fours);
// negative selects the reciprocal.
Extended powerOfTenFactor(int place, int digit, bool negative);

// scaleByPowerOfTen of extended.h for a value of a formula (arithmetic/formula.h),
// so that it can be part of one.
template <class Value>
inline Value scaleByPowerOfTen(Value value, int exponent) {
  const bool negative = exponent < 0;
  int rest = negative ? -exponent : exponent;
  for (int place = 0; rest != 0; ++place, rest /= 8) {
    const int digit = rest % 8;
    if (digit != 0) value = multiply(value, value.constant(powerOfTenFactor(place, digit, negative)));
  }
  return value;
}

}  // namespace canopex::arithmetic
