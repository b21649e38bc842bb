#include <bit>

#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"
#include "arithmetic/soft/wide_halves.h"

namespace canopex::arithmetic::soft {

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

// The exact sum of two significands of the same sign, the smaller one
// `distance` binades down (below 64): its upper part `smallHigh` added to the
// larger one, its lower part `smallLow` the 64 bits below.
inline ChainNumber sumInChain(std::uint32_t sign, int biased, std::uint64_t large,
                              std::uint64_t smallHigh, std::uint64_t smallLow) {
  std::uint64_t high = 0;
  if (__builtin_add_overflow(large, smallHigh, &high)) {
    // Carried into bit 64: one place down, the bit shifted out kept as sticky.
    const std::uint64_t low = (high << 63) | (smallLow >> 1) | (smallLow & 1);
    return roundedInChain(sign, biased + 1, (Wide{(high >> 1) | integerBit} << 64) | low);
  }
  return roundedInChain(sign, biased, (Wide{high} << 64) | smallLow);
}

// The same for opposite signs: the exact difference, normalised.
inline ChainNumber differenceInChain(std::uint32_t sign, int biased, std::uint64_t large,
                                     std::uint64_t smallHigh, std::uint64_t smallLow) {
  const Wide difference = (Wide{large} << 64) - ((Wide{smallHigh} << 64) | smallLow);
  const auto high = static_cast<std::uint64_t>(difference >> 64);
  if ((high & integerBit) != 0) return roundedInChain(sign, biased, difference);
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
  const std::uint64_t large = swap ? b.significand : a.significand;
  const std::uint64_t small = swap ? a.significand : b.significand;
  const int biased = swap ? b.biased : a.biased;
  const std::uint32_t sign = swap ? b.sign : a.sign;
  const auto distance = static_cast<unsigned>(biased - (swap ? a.biased : b.biased));
  if (static_cast<unsigned>(biased - 1) >= exponentMask - 1 || distance >= 64) {
    if (static_cast<unsigned>(biased - 1) < exponentMask - 1 && distance > 65) {
      return {large, biased, sign};
    }
    return {0, chain_number::notLean, 0};
  }
  const std::uint64_t smallHigh = small >> distance;
  const std::uint64_t smallLow = (small << (63 - distance)) << 1;
  return a.sign == b.sign ? sumInChain(sign, biased, large, smallHigh, smallLow)
                          : differenceInChain(sign, biased, large, smallHigh, smallLow);
}

}  // namespace canopex::arithmetic::soft
