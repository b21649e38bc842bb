#include <cstdint>

#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"
#include "arithmetic/soft/wide_halves.h"

namespace canopex::arithmetic::soft {

namespace {

// The quotient of two significands: 64 bits with the integer bit set, and
// below them a rounding and a sticky bit from the remainder, which tells where
// the rest lies against one half. `shifted`: the dividend's significand is not
// below the divisor's, so the quotient's binade is the higher one.
inline Wide significandQuotient(std::uint64_t dividend, std::uint64_t divisor, bool& shifted) {
  shifted = dividend >= divisor;
  std::uint64_t remainder = 0;
  // dividend * 2^63 or * 2^64, whose high half is below the divisor.
  const std::uint64_t quotient = divideBelow(shifted ? dividend >> 1 : dividend,
                                             shifted ? dividend << 63 : 0, divisor, remainder);
  // The rest against one half, without a branch: the rounding bit when the
  // remainder reaches its complement, the sticky bit unless the rest is nothing
  // or exactly one half.
  const std::uint64_t complement = divisor - remainder;
  const std::uint64_t fraction = (static_cast<std::uint64_t>(remainder >= complement) << 63) |
                                 static_cast<std::uint64_t>(remainder != 0 && remainder != complement);
  return (Wide{quotient} << 64) | fraction;
}

// Every operand and every result.
[[gnu::noinline]] Extended generalDivide(Extended a, Extended b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (isNaNOrUnsupported(x.kind) || isNaNOrUnsupported(y.kind)) {
    return nanOperandResult(a, x, b, y);
  }
  const bool negative = x.negative != y.negative;

  if (x.kind == Kind::Infinite) {
    return y.kind == Kind::Infinite ? defaultNaN() : infinity(negative);
  }
  if (y.kind == Kind::Infinite) return zero(negative);
  if (y.kind == Kind::Zero) return x.kind == Kind::Zero ? defaultNaN() : infinity(negative);
  if (x.kind == Kind::Zero) return zero(negative);

  // One 128 by 64 bit division.
  bool shifted = false;
  const Wide quotient = significandQuotient(x.significand, y.significand, shifted);
  return roundPack(negative, x.exponent - y.exponent - (shifted ? 0 : 1), quotient);
}

}  // namespace

// The lean path first: two normal operands with a normal result.
CANOPEX_INLINE_AT_LINK Extended divide(Extended a, Extended b) {
  if (bothNormal(a, b)) {
    const ChainNumber quotient = divide(chainNumberOf(a), chainNumberOf(b));
    if (quotient.biased != chain_number::notLean) return extendedOf(quotient);
  }
  return generalDivide(a, b);
}

// In a chain: a divisor without its integer bit (a zero) or a special one
// takes the general path (two special operands' exponents would cancel); a
// zero or special dividend puts the exponent beyond the lean range.
CANOPEX_INLINE_AT_LINK ChainNumber divide(ChainNumber a, ChainNumber b) {
  if ((b.significand & integerBit) == 0 || b.biased >= chain_number::specialBiased) {
    return {0, chain_number::notLean, 0};
  }
  // A power of two divides exactly: no division (the formulas halve and quarter).
  if (b.significand == integerBit) {
    const int biased = a.biased - b.biased + exponentBias;
    if (static_cast<unsigned>(biased - 1) >= exponentMask - 1) return {0, chain_number::notLean, 0};
    return {a.significand, biased, a.sign ^ b.sign};
  }
  bool shifted = false;
  const Wide quotient = significandQuotient(a.significand, b.significand, shifted);
  return roundedInChain(a.sign ^ b.sign, a.biased - b.biased + exponentBias - (shifted ? 0 : 1),
                        quotient);
}

}  // namespace canopex::arithmetic::soft
