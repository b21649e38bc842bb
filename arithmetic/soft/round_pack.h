#pragma once
// Rounding an exact result to an Extended: to nearest, ties to even, at 64 bits.
// Results below the normal range become denormal (or zero); results beyond the
// range become the infinity of the same sign, which the callers fault on.
#include "arithmetic/extended.h"
#include "arithmetic/soft/unpacked.h"

namespace canopex::soft {

// Rounds value = significand * 2^(exponent - 127). Bits of the exact result below
// bit 0 must be folded into bit 0 (sticky), which is enough for correct rounding as
// long as the significand keeps at least two bits below the 64 that are kept.
// A zero significand gives a zero of the given sign.
Extended roundPack(bool negative, int exponent, Wide significand);

// Shifts right, folding every bit shifted out into bit 0.
inline Wide shiftRightSticky(Wide value, int count) {
  if (count <= 0) return value;
  if (count >= 128) return value != 0 ? 1 : 0;
  return (value >> count) | ((value << (128 - count)) != 0 ? 1 : 0);
}

}  // namespace canopex::soft
