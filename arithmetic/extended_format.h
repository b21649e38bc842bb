#pragma once
// The layout of an Extended, for the code of the arithmetic that works on its bits:
//   signExponent: bit 15 the sign, bits 0..14 the exponent biased by 16383
//                 (0: zero or denormal, all ones: infinity or NaN);
//   significand:  bit 63 the explicit integer bit, below it the fraction.
// Internal to the arithmetic; the other layers see only extended.h.
#include <cstdint>

#include "arithmetic/extended.h"

namespace canopex {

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

}  // namespace canopex
