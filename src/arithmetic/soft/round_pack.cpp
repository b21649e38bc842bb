#include "arithmetic/soft/round_pack.h"

#include <bit>

namespace canopex::arithmetic::soft {

Extended roundPack(bool negative, int exponent, Wide significand) {
  const std::uint16_t sign = signOf(negative);
  if (significand == 0) return {0, sign};

  const auto high = static_cast<std::uint64_t>(significand >> 64);
  const int leading = high != 0 ? std::countl_zero(high)
                                : 64 + std::countl_zero(static_cast<std::uint64_t>(significand));
  significand <<= leading;
  int biased = exponent - leading + exponentBias;

  if (biased < 1) {
    // Denormal: the significand moves right until the exponent is the smallest one.
    significand = shiftRightSticky(significand, 1 - biased);
    biased = 0;
  }

  const std::uint64_t kept = roundToSixtyFourBits(significand, biased);
  // A denormal that rounded up to the integer bit is the smallest normal.
  if (biased == 0 && (kept & integerBit) != 0) biased = 1;

  if (biased >= exponentMask) return {integerBit, static_cast<std::uint16_t>(sign | exponentMask)};
  return {kept, static_cast<std::uint16_t>(sign | biased)};
}

}  // namespace canopex::arithmetic::soft
