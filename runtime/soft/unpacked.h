#pragma once
// An Extended taken apart for the software arithmetic: its class, its sign, and
// for finite non-zero values a significand normalised to bit 63 with an unbounded
// exponent, so that denormal operands need no special paths:
//   value = significand * 2^(exponent - 63)
#include <cstdint>

#include "runtime/extended.h"

namespace canopex::soft {

__extension__ typedef unsigned __int128 Wide;  // 128-bit intermediate significands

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

Unpacked unpack(Extended value);

inline constexpr int extendedBias = 16383;
inline constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t quietBit = std::uint64_t{1} << 62;

inline bool isNaNKind(Kind kind) { return kind == Kind::QuietNaN || kind == Kind::SignalingNaN; }

}  // namespace canopex::soft
