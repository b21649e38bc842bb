#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/soft/lean_operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"

namespace canopex::soft {

Extended generalAdd(Extended a, Extended b) {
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

Extended add(Extended a, Extended b) { return lean::add(a, b); }

}  // namespace canopex::soft
