#pragma once
// The Extended values nearest to the powers of ten that decimal conversions scale
// by: 10^1 .. 10^7, 10^8, 10^16 .. 10^56 (steps of 8), 10^64 .. 10^320 (steps of
// 64), and their reciprocals: the factors of scaleByPowerOfTen, which applies a
// scale k by its octal digits, lowest first: 10^d0, 10^(8*d1), 10^(64*d2).
#include "arithmetic/extended.h"
#include "arithmetic/native_extended.h"
#include "arithmetic/soft_value.h"
#include "arithmetic/stepped_value.h"

namespace canopex {

// digit 1..7 of the given octal place (0: units, 1: eights, 2: sixty-fours);
// negative selects the reciprocal.
Extended powerOfTenFactor(int place, int digit, bool negative);

template <class Value>
Value powerOfTenFactorAs(int place, int digit, bool negative);
template <>
inline SteppedValue powerOfTenFactorAs<SteppedValue>(int place, int digit, bool negative) {
  return {powerOfTenFactor(place, digit, negative)};
}
template <>
inline SoftValue powerOfTenFactorAs<SoftValue>(int place, int digit, bool negative) {
  return {powerOfTenFactor(place, digit, negative)};
}
#if CANOPEX_NATIVE_EXTENDED
// The same factors as the unit's own values, read from a table of them.
NativeValue nativePowerOfTenFactor(int place, int digit, bool negative);
template <>
inline NativeValue powerOfTenFactorAs<NativeValue>(int place, int digit, bool negative) {
  return nativePowerOfTenFactor(place, digit, negative);
}
#endif

// scaleByPowerOfTen of extended.h for either kind of value, so that it can be
// part of a formula.
template <class Value>
Value scaleByPowerOfTen(Value value, int exponent) {
  const bool negative = exponent < 0;
  int rest = negative ? -exponent : exponent;
  for (int place = 0; rest != 0; ++place, rest /= 8) {
    const int digit = rest % 8;
    if (digit != 0) value = multiply(value, powerOfTenFactorAs<Value>(place, digit, negative));
  }
  return value;
}

}  // namespace canopex
