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

namespace {

// The exact sum of two values of the same sign, with the larger's significand at
// bits 64..127 and the smaller one below it, `distance` binades down (below 64).
inline ChainNumber sumInChain(std::uint32_t sign, int biased, std::uint64_t large,
                              std::uint64_t small, int distance) {
  const Wide largeBits = Wide{large} << 64;
  const Wide sum = largeBits + placedBelowTop(small, distance);
  // Carried into bit 128: one place down, the bit shifted out kept as sticky.
  const bool carried = sum < largeBits;
  const Wide normalised = carried ? (sum >> 1) | (sum & 1) | (Wide{1} << 127) : sum;
  return roundedInChain(sign, biased + (carried ? 1 : 0), normalised);
}

// The same for opposite signs: the exact difference, normalised.
inline ChainNumber differenceInChain(std::uint32_t sign, int biased, std::uint64_t large,
                                     std::uint64_t small, int distance) {
  const Wide difference = (Wide{large} << 64) - placedBelowTop(small, distance);
  const auto high = static_cast<std::uint64_t>(difference >> 64);
  const auto low = static_cast<std::uint64_t>(difference);
  if ((high | low) == 0) return {0, chain_number::zeroBiased, 0};  // x + -x is +0
  const int leading = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(low);
  return roundedInChain(sign, biased - leading, shiftedLeft(difference, leading));
}

}  // namespace

// The lean path first: two normal operands with a normal result.
CANOPEX_INLINE_AT_LINK Extended add(Extended a, Extended b) {
  if (bothNormal(a, b)) {
    const ChainNumber sum = add(chainNumberOf(a), chainNumberOf(b));
    if (sum.biased != chain_number::notLean) return extendedOf(sum);
  }
  return generalAdd(a, b);
}

// In a chain: the larger magnitude first, which must be normal (a zero, a
// denormal or a special value takes the general path). Within 64 binades of
// each other the exact sum fits in 129 bits; beyond 65 the smaller one is
// below a quarter of the larger's last place and the sum rounds to the larger.
CANOPEX_INLINE_AT_LINK ChainNumber add(ChainNumber a, ChainNumber b) {
  const bool swap = b.biased > a.biased || (b.biased == a.biased && b.significand > a.significand);
  const ChainNumber large = swap ? b : a;
  const ChainNumber small = swap ? a : b;
  if (static_cast<unsigned>(large.biased - 1) < exponentMask - 1) {
    const int distance = large.biased - small.biased;
    if (distance < 64) {
      return large.sign == small.sign
                 ? sumInChain(large.sign, large.biased, large.significand, small.significand, distance)
                 : differenceInChain(large.sign, large.biased, large.significand, small.significand,
                                     distance);
    }
    if (distance > 65) return large;
  }
  return {0, chain_number::notLean, 0};
}

}  // namespace canopex::soft
