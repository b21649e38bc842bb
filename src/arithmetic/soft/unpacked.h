#pragma once
// An Extended taken apart for the software arithmetic: its class, its sign, and
// for finite non-zero values a significand normalised to bit 63 with an unbounded
// exponent, so that denormal operands need no special paths:
//   value = significand * 2^(exponent - 63)
#include <bit>
#include <cstdint>

#include "arithmetic/extended.h"
#include "arithmetic/detail/extended_format.h"

namespace canopex::arithmetic::soft {

enum class Kind {
  Zero,
  Finite,    // non-zero, normal or denormal
  Infinite,
  QuietNaN,
  SignalingNaN,
  Unsupported,  // unnormal, pseudo-infinity, pseudo-NaN: never produced, rejected
};

struct Unpacked {
  Kind kind = Kind::Zero;
  bool negative = false;
  int exponent = 0;             // unbiased
  std::uint64_t significand = 0;  // bit 63 set when Finite
};

inline bool isNaNKind(Kind kind) { return kind == Kind::QuietNaN || kind == Kind::SignalingNaN; }
// A NaN or an unsupported encoding: the operand decides the result by itself.
inline bool isNaNOrUnsupported(Kind kind) { return kind >= Kind::QuietNaN; }

// Inline: every operation starts here.
inline Unpacked unpack(Extended value) {
  Unpacked result;
  result.negative = (value.signExponent & signBit) != 0;
  const int biased = biasedExponent(value);
  const std::uint64_t significand = value.significand;
  const bool integer = (significand & integerBit) != 0;
  if (integer && biased != 0 && biased != exponentMask) {  // the usual case: a normal number
    result.kind = Kind::Finite;
    result.exponent = biased - exponentBias;
    result.significand = significand;
    return result;
  }
  if (biased == exponentMask) {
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
  if (significand == 0) {
    result.kind = Kind::Zero;
    return result;
  }
  // A denormal (or pseudo-denormal), normalised.
  result.kind = Kind::Finite;
  result.exponent = binaryExponent(value);
  result.significand = significand << std::countl_zero(significand);
  return result;
}

}  // namespace canopex::arithmetic::soft
