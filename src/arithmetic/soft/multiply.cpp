#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/soft/lean_operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"

namespace canopex::soft {

Extended generalMultiply(Extended a, Extended b) {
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

Extended multiply(Extended a, Extended b) { return lean::multiply(a, b); }

}  // namespace canopex::soft
