/*
 * Classifies an Extended by exponent field and integer bit, and normalises finite values so that
 * bit 63 is set.
 */
#include <bit>

#include "runtime/soft/unpacked.h"

namespace canopex::soft {

Unpacked unpack(Extended value) {
  Unpacked result;
  result.negative = (value.signExponent & 0x8000) != 0;
  const int biased = value.signExponent & 0x7FFF;
  const std::uint64_t significand = value.significand;
  const bool integer = (significand & integerBit) != 0;
  if (biased == 0x7FFF) {
    if (!integer) {
      result.kind = Kind::Unsupported;
    } else if ((significand << 1) == 0) {
      result.kind = Kind::Infinite;
    } else {
      result.kind = (significand & quietBit) != 0 ? Kind::QuietNaN : Kind::SignalingNaN;
    }
    result.significand = significand;
    return result;
  }
  if (biased != 0 && !integer) {
    result.kind = Kind::Unsupported;
    return result;
  }
  // Only a zero exponent field gets here with a zero significand; the check above took the others.
  if (significand == 0) {
    result.kind = Kind::Zero;
    return result;
  }
  // A denormal (or pseudo-denormal) has the exponent of the smallest normal.
  const int leading = std::countl_zero(significand);
  result.kind = Kind::Finite;
  // The smallest denormal, significand 1, has 63 leading zeros: 1 - 16383 - 63 = -16445.
  result.exponent = (biased == 0 ? 1 : biased) - extendedBias - leading;
  result.significand = significand << leading;
  return result;
}

}  // namespace canopex::soft
