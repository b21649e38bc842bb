#pragma once
// A value of the software model's chains, kept taken apart between the
// operations of a chain, so that each operation reads its fields as they are
// and its lean path needs no test of the operands' kind:
//   value = significand * 2^(biased - 16383 - 63), the sign in `sign`.
// A finite non-zero value has bit 63 of its significand set, a denormal one
// with its exponent below 1; zero has significand 0 and an exponent far below
// every other, so that it is the smaller operand of an add and gives a product
// or quotient beyond the lean range. Infinities, NaNs and the encodings the
// unit never gives keep their bits with an exponent far above the range,
// which every lean path leaves alone. Both conversions are exact.
#include <bit>
#include <cstdint>

#include "arithmetic/detail/extended_format.h"
#include "arithmetic/extended.h"

namespace canopex::arithmetic {

struct ChainNumber {
  std::uint64_t significand = 0;
  std::int32_t biased = 0;
  std::uint32_t sign = 0;  // 0 or signBit
};

namespace chain_number {

inline constexpr std::int32_t zeroBiased = -(1 << 20);
// Added to the biased exponent of an Extended that is not a finite number.
inline constexpr std::int32_t specialBiased = 1 << 24;
// What a lean path gives when the operation must take its general path.
inline constexpr std::int32_t notLean = INT32_MIN;

}  // namespace chain_number

inline constexpr ChainNumber chainNumberOf(Extended value) {
  const std::uint32_t sign = value.signExponent & signBit;
  const int biased = biasedExponent(value);
  const std::uint64_t significand = value.significand;
  const bool integer = (significand & integerBit) != 0;
  if (integer && biased != 0 && biased != exponentMask) return {significand, biased, sign};
  if (biased == 0 && !integer) {
    if (significand == 0) return {0, chain_number::zeroBiased, sign};
    const int leading = std::countl_zero(significand);
    return {significand << leading, 1 - leading, sign};
  }
  return {significand, chain_number::specialBiased + biased, sign};
}

inline constexpr Extended extendedOf(ChainNumber value) {
  const auto sign = static_cast<std::uint16_t>(value.sign);
  if (value.biased >= chain_number::specialBiased) {
    return {value.significand,
            static_cast<std::uint16_t>(sign | (value.biased - chain_number::specialBiased))};
  }
  if (value.biased >= 1) return {value.significand, static_cast<std::uint16_t>(sign | value.biased)};
  if (value.significand == 0) return {0, sign};
  // A denormal: its significand moved back down to the smallest exponent.
  return {value.significand >> (1 - value.biased), sign};
}

}  // namespace canopex::arithmetic
