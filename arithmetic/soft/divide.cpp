#include "arithmetic/soft/operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"

namespace canopex::soft {

Extended divide(Extended a, Extended b) {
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

  // One 128 by 64 bit division: a 64-bit quotient with its integer bit set, and
  // the remainder, which tells where the rest lies against one half. That goes on
  // as a rounding and a sticky bit below the quotient.
  const bool shifted = x.significand >= y.significand;
  const Wide numerator = Wide{x.significand} << (shifted ? 63 : 64);
  const auto quotient = static_cast<std::uint64_t>(numerator / y.significand);
  const auto remainder = static_cast<std::uint64_t>(numerator % y.significand);
  const std::uint64_t complement = y.significand - remainder;  // remainder vs. half
  std::uint64_t fraction = 0;
  if (remainder > complement) {
    fraction = integerBit | 1;
  } else if (remainder == complement) {
    fraction = integerBit;
  } else if (remainder != 0) {
    fraction = 1;
  }
  return roundPack(negative, x.exponent - y.exponent - (shifted ? 0 : 1),
                   (Wide{quotient} << 64) | fraction);
}

}  // namespace canopex::soft
