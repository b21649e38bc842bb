#pragma once
// Rounding an exact result to an Extended: to nearest, ties to even, at 64 bits.
// Results below the normal range become denormal (or zero); results beyond the
// range become the infinity of the same sign, which the callers fault on.
#include "arithmetic/detail/soft_chain_number.h"
#include "arithmetic/extended.h"
#include "arithmetic/soft/unpacked.h"

namespace canopex::arithmetic::soft {

// Rounds value = significand * 2^(exponent - 127). Bits of the exact result below
// bit 0 must be folded into bit 0 (sticky), which is enough for correct rounding as
// long as the significand keeps at least two bits below the 64 that are kept.
// A zero significand gives a zero of the given sign.
Extended roundPack(bool negative, int exponent, Wide significand);

// The lean path of the operations on two normal operands: both normal, that is
// with a biased exponent inside the range and the integer bit set.
inline bool bothNormal(Extended a, Extended b) {
  const auto normal = [](Extended value) {
    const int biased = biasedExponent(value);
    return biased != 0 && biased != exponentMask && (value.significand & integerBit) != 0;
  };
  return normal(a) && normal(b);
}

// The upper 64 bits of `significand`, rounded to nearest, ties to even, on the
// lower 64. A carry out of 64 bits gives the integer bit alone and one more in
// `biased`: the next binade. Without a branch on the rounding, which goes
// either way about as often: adding just under one half, or one half for an
// odd upper part, carries into the upper part exactly when it rounds up.
inline std::uint64_t roundToSixtyFourBits(Wide significand, int& biased) {
  constexpr std::uint64_t belowHalf = (std::uint64_t{1} << 63) - 1;
  const auto upper = static_cast<std::uint64_t>(significand >> 64);
  const auto kept = static_cast<std::uint64_t>((significand + (belowHalf + (upper & 1))) >> 64);
  if (kept == 0 && upper != 0) [[unlikely]] {
    ++biased;
    return integerBit;
  }
  return kept;
}

// roundPack for a result that stays normal: `significand` has its leading bit
// at bit 127 (the bits below 64 decide the rounding, bit 0 holds the sticky
// bits) and the result's biased exponent is `biased` before any carry of the
// rounding. False, with `result` untouched, when the rounded result would be
// denormal, zero or beyond the range: the general path takes those.
inline bool roundNormal(bool negative, int biased, Wide significand, Extended& result) {
  const std::uint64_t kept = roundToSixtyFourBits(significand, biased);
  if (biased < 1 || biased >= exponentMask) return false;
  result = {kept, static_cast<std::uint16_t>(signOf(negative) | biased)};
  return true;
}

// roundNormal for the chains' values: the rounded value, or one that is not
// lean (chain_number::notLean) when it would be denormal, zero or beyond the
// range.
inline ChainNumber roundedInChain(std::uint32_t sign, int biased, Wide significand) {
  const std::uint64_t kept = roundToSixtyFourBits(significand, biased);
  if (static_cast<unsigned>(biased - 1) >= exponentMask - 1) return {0, chain_number::notLean, 0};
  return {kept, biased, sign};
}

// Shifts right, folding every bit shifted out into bit 0.
inline Wide shiftRightSticky(Wide value, int count) {
  if (count <= 0) return value;
  if (count >= 128) return value != 0 ? 1 : 0;
  return (value >> count) | ((value << (128 - count)) != 0 ? 1 : 0);
}

}  // namespace canopex::arithmetic::soft
