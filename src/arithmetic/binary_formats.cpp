// Rounding an Extended to the narrower binary formats and widening binary64:
// integer code on the bit patterns, the same for both arithmetics.
#include <bit>

#include "arithmetic/extended.h"
#include "arithmetic/detail/extended_format.h"

namespace canopex::arithmetic {

namespace {

// Rounds value = significand * 2^(exponent - 63), significand normalised (bit 63
// set), to a binary format with `precision` significand bits (hidden bit included)
// and smallest normal exponent `minExponent`; returns the bits without the sign.
std::uint64_t roundMagnitude(std::uint64_t significand, int exponent, int precision,
                             int minExponent, int maxExponent) {
  const int fractionBits = precision - 1;
  int shift = 64 - precision;  // bits dropped for a normal result
  if (exponent < minExponent) shift += minExponent - exponent;
  std::uint64_t kept;
  if (shift >= 65) {
    return 0;  // below half of the smallest subnormal
  } else if (shift == 64) {
    // Only the rounding bit remains: round up unless exactly half (tie to even 0).
    kept = (significand > (std::uint64_t{1} << 63)) ? 1 : 0;
  } else {
    kept = significand >> shift;
    const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1))) ++kept;
  }
  std::uint64_t bits;
  if (exponent < minExponent) {
    bits = kept;  // subnormal; a carry into the hidden bit makes it the smallest normal
  } else {
    // kept carries the hidden bit, which adds one to the exponent field; a carry of
    // the significand to 2^precision moves into the exponent field too.
    bits = (static_cast<std::uint64_t>(exponent - minExponent) << fractionBits) + kept;
  }
  const std::uint64_t infinity = static_cast<std::uint64_t>(maxExponent - minExponent + 2)
                                 << fractionBits;
  return bits >= infinity ? infinity : bits;
}

std::uint64_t roundTo(Extended value, int precision, int minExponent, int maxExponent,
                      int totalBits) {
  const int fractionBits = precision - 1;
  const std::uint64_t sign = static_cast<std::uint64_t>(value.signExponent >> 15)
                             << (totalBits - 1);
  const int biased = biasedExponent(value);
  const std::uint64_t exponentAllOnes = static_cast<std::uint64_t>(maxExponent - minExponent + 2)
                                        << fractionBits;
  if (biased == exponentMask) {
    if ((value.significand << 1) == 0) return sign | exponentAllOnes;
    return sign | exponentAllOnes | (std::uint64_t{1} << (fractionBits - 1));
  }
  if (value.significand == 0) return sign;
  const std::uint64_t significand = value.significand << std::countl_zero(value.significand);
  return sign | roundMagnitude(significand, binaryExponent(value), precision, minExponent,
                               maxExponent);
}

}  // namespace

std::uint32_t roundToBinary32(Extended value) {
  return static_cast<std::uint32_t>(roundTo(value, 24, -126, 127, 32));
}

std::uint64_t roundToBinary64(Extended value) { return roundTo(value, 53, -1022, 1023, 64); }

Extended widenBinary64(std::uint64_t bits) {
  const std::uint16_t sign = signOf((bits >> 63) != 0);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    return {integerBit | (fraction << 11), static_cast<std::uint16_t>(sign | exponentMask)};
  }
  if (biased == 0 && fraction == 0) return {0, sign};
  std::uint64_t significand = biased == 0 ? fraction : (fraction | (std::uint64_t{1} << 52));
  const int leading = std::countl_zero(significand);
  significand <<= leading;
  // value = significand * 2^(e - 63) with e the exponent of the leading bit
  const int exponent = (biased == 0 ? 1 : biased) - 1023 + 11 - leading;
  return {significand, static_cast<std::uint16_t>(sign | (exponent + exponentBias))};
}

}  // namespace canopex::arithmetic
