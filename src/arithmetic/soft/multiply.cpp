#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"
#include "arithmetic/soft/wide_halves.h"

namespace canopex::arithmetic::soft {

namespace {

// Every operand and every result.
[[gnu::noinline]] Extended generalMultiply(Extended a, Extended b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (isNaNOrUnsupported(x.kind) || isNaNOrUnsupported(y.kind)) {
    return nanOperandResult(a, x, b, y);
  }
  const bool negative = x.negative != y.negative;

  if (x.kind == Kind::Infinite || y.kind == Kind::Infinite) {
    if (x.kind == Kind::Zero || y.kind == Kind::Zero) return defaultNaN();
    return infinity(negative);
  }
  if (x.kind == Kind::Zero || y.kind == Kind::Zero) return zero(negative);

  // The 128-bit product is exact; its value is product * 2^(ex + ey - 126).
  return roundPack(negative, x.exponent + y.exponent + 1, product(x.significand, y.significand));
}

}  // namespace

// The lean path first: two normal operands with a normal result.
CANOPEX_INLINE_AT_LINK Extended multiply(Extended a, Extended b) {
  if (bothNormal(a, b)) {
    const ChainNumber product = multiply(chainNumberOf(a), chainNumberOf(b));
    if (product.biased != chain_number::notLean) return extendedOf(product);
  }
  return generalMultiply(a, b);
}

// In a chain: a zero operand, or a special one, puts the exponent beyond the
// lean range. The product of two significands with their integer bits has its
// leading bit at 127 or 126.
CANOPEX_INLINE_AT_LINK ChainNumber multiply(ChainNumber a, ChainNumber b) {
  const Wide exact = product(a.significand, b.significand);
  const bool top = (exact >> 127) != 0;
  return roundedInChain(a.sign ^ b.sign, a.biased + b.biased - exponentBias + (top ? 1 : 0),
                        top ? exact : exact << 1);
}

}  // namespace canopex::arithmetic::soft
