#pragma once
// The layout of an Extended, for the code of the arithmetic that works on its bits:
//   signExponent: bit 15 the sign, bits 0..14 the exponent biased by 16383
//                 (0: zero or denormal, all ones: infinity or NaN);
//   significand:  bit 63 the explicit integer bit, below it the fraction.
// Internal to the arithmetic; the other layers see only extended.h.
#include <bit>
#include <cstdint>

#include "arithmetic/extended.h"

namespace canopex::arithmetic {

inline constexpr int exponentBias = 16383;
inline constexpr std::uint16_t signBit = 0x8000;
// The mask of the biased exponent, which is also the biased exponent of the
// infinities and NaNs.
inline constexpr std::uint16_t exponentMask = 0x7FFF;
inline constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t quietBit = std::uint64_t{1} << 62;  // of a NaN

// Exact products of 64-bit significands and other intermediate results.
__extension__ typedef unsigned __int128 Wide;

inline constexpr int biasedExponent(Extended value) { return value.signExponent & exponentMask; }

inline constexpr std::uint16_t signOf(bool negative) { return negative ? signBit : 0; }

// magnitude * 2^scale, exactly (magnitude below 2^64, the result in the normal
// range or zero).
inline constexpr Extended exactly(std::uint64_t magnitude, int scale, bool negative) {
  const std::uint16_t sign = signOf(negative);
  if (magnitude == 0) return {0, sign};
  const int leading = std::countl_zero(magnitude);
  const int exponent = scale + 63 - leading;
  return {magnitude << leading, static_cast<std::uint16_t>(sign | (exponent + exponentBias))};
}

// A Single as an Extended, exactly (load of extended.h; inline for the
// software chain, which loads at most of its steps).
inline constexpr Extended extendedOfSingle(Single value) {
  const bool negative = (value.bits >> 31) != 0;
  const int biased = static_cast<int>((value.bits >> 23) & 0xFF);
  const std::uint64_t fraction = value.bits & 0x7FFFFF;
  if (biased == 0xFF) {
    return {integerBit | (fraction << 40),
            static_cast<std::uint16_t>(signOf(negative) | exponentMask)};
  }
  if (biased == 0) return exactly(fraction, -149, negative);
  // A normal number: its 24 bits with the integer bit moved up to bit 63, the
  // exponent rebiased; no normalising is needed.
  return {(fraction | (std::uint64_t{1} << 23)) << 40,
          static_cast<std::uint16_t>(signOf(negative) | (biased - 127 + exponentBias))};
}

// A whole number of either sign, exactly.
inline constexpr Extended exactInteger(std::int64_t integer) {
  const bool negative = integer < 0;
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(integer) + 1 : static_cast<std::uint64_t>(integer);
  return exactly(magnitude, 0, negative);
}

}  // namespace canopex::arithmetic
