#include <bit>

#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"
#include "arithmetic/soft/wide_halves.h"

namespace canopex::soft {

namespace {

// Every operand and every result.
[[gnu::noinline]] Extended generalAdd(Extended a, Extended b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (isNaNOrUnsupported(x.kind) || isNaNOrUnsupported(y.kind)) {
    return nanOperandResult(a, x, b, y);
  }

  if (x.kind == Kind::Infinite || y.kind == Kind::Infinite) {
    if (x.kind == Kind::Infinite && y.kind == Kind::Infinite && x.negative != y.negative) {
      return defaultNaN();
    }
    return infinity(x.kind == Kind::Infinite ? x.negative : y.negative);
  }
  if (x.kind == Kind::Zero && y.kind == Kind::Zero) return zero(x.negative && y.negative);
  // x + 0 is x itself, packed again so that a pseudo-denormal comes out canonical.
  if (y.kind == Kind::Zero) return roundPack(x.negative, x.exponent, Wide{x.significand} << 64);
  if (x.kind == Kind::Zero) return roundPack(y.negative, y.exponent, Wide{y.significand} << 64);

  // The larger magnitude first; 62 bits below each significand hold the aligned
  // smaller operand, with everything past them folded into the sticky bit.
  const bool swap = y.exponent > x.exponent ||
                    (y.exponent == x.exponent && y.significand > x.significand);
  const Unpacked& large = swap ? y : x;
  const Unpacked& small = swap ? x : y;
  const Wide largeBits = Wide{large.significand} << 62;
  const Wide smallBits = shiftRightSticky(Wide{small.significand} << 62,
                                          large.exponent - small.exponent);
  if (large.negative == small.negative) {
    return roundPack(large.negative, large.exponent + 2, largeBits + smallBits);
  }
  const Wide difference = largeBits - smallBits;
  if (difference == 0) return zero(false);  // x + -x is +0 when rounding to nearest
  return roundPack(large.negative, large.exponent + 2, difference);
}

}  // namespace

// The lean path first: two normal operands with a normal result.
CANOPEX_INLINE_AT_LINK Extended add(Extended a, Extended b) {
  if (bothNormal(a, b)) {
    // The larger magnitude first. Within 64 binades of each other the exact
    // sum fits in 129 bits: the larger significand at bits 64..127, the smaller
    // one shifted down from there without losing a bit.
    const int biasedA = biasedExponent(a);
    const int biasedB = biasedExponent(b);
    const bool swap = biasedB > biasedA || (biasedB == biasedA && b.significand > a.significand);
    const Extended large = swap ? b : a;
    const Extended small = swap ? a : b;
    const int biasedLarge = swap ? biasedB : biasedA;
    const int distance = biasedLarge - (swap ? biasedA : biasedB);
    if (distance < 64) {
      const bool negative = (large.signExponent & signBit) != 0;
      const Wide largeBits = Wide{large.significand} << 64;
      const Wide smallBits = placedBelowTop(small.significand, distance);
      Extended result;
      if (((large.signExponent ^ small.signExponent) & signBit) == 0) {
        const Wide sum = largeBits + smallBits;
        // Carried into bit 128: one place down, the bit shifted out kept as sticky.
        const bool carried = sum < largeBits;
        const Wide normalised = carried ? (sum >> 1) | (sum & 1) | (Wide{1} << 127) : sum;
        if (roundNormal(negative, biasedLarge + (carried ? 1 : 0), normalised, result)) {
          return result;
        }
      } else {
        const Wide difference = largeBits - smallBits;
        if (difference != 0) {
          const auto high = static_cast<std::uint64_t>(difference >> 64);
          const int leading = high != 0 ? std::countl_zero(high)
                                        : 64 + std::countl_zero(static_cast<std::uint64_t>(difference));
          if (roundNormal(negative, biasedLarge - leading, shiftedLeft(difference, leading), result)) {
            return result;
          }
        }
      }
    }
  }
  return generalAdd(a, b);
}

}  // namespace canopex::soft
