#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/soft/lean_operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"

namespace canopex::soft {

Extended generalDivide(Extended a, Extended b) {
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

Extended divide(Extended a, Extended b) { return lean::divide(a, b); }

}  // namespace canopex::soft
