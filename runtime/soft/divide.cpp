/*
 * Divides two Extended values in integer arithmetic: NaN, infinite and zero operands are settled
 * first, so the long division sees only finite non-zero significands.
 */
#include "runtime/soft/operations.h"
#include "runtime/soft/round_pack.h"
#include "runtime/soft/special_values.h"

namespace canopex::soft {

Extended divide(Extended a, Extended b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (auto nan = nanOperandResult(a, x, b, y)) return *nan;
  const bool negative = x.negative != y.negative;

  if (x.kind == Kind::Infinite) {
    return y.kind == Kind::Infinite ? defaultNaN() : infinity(negative);
  }
  if (y.kind == Kind::Infinite) return zero(negative);
  if (y.kind == Kind::Zero) return x.kind == Kind::Zero ? defaultNaN() : infinity(negative);
  if (x.kind == Kind::Zero) return zero(negative);

  // Long division in two 64-bit steps: a 128-bit quotient with the integer bit at
  // bit 127 and the remainder as sticky bit.
  const bool shifted = x.significand >= y.significand;
  // The shift keeps the high quotient word within 2^63 to 2^64 - 1. For 1 / 1 it is 63 and the
  // exponent stays 0; for 1 / 1.5 it is 64 and the exponent drops to -1.
  const Wide numerator = Wide{x.significand} << (shifted ? 63 : 64);
  const auto high = static_cast<std::uint64_t>(numerator / y.significand);
  const auto remainder = static_cast<std::uint64_t>(numerator % y.significand);
  const Wide next = Wide{remainder} << 64;
  const auto low = static_cast<std::uint64_t>(next / y.significand);
  const bool inexact = next % y.significand != 0;
  // A lost remainder still marks the lowest bit, so rounding can tell an exact tie from slightly
  // more.
  const Wide quotient = (Wide{high} << 64) | low | (inexact ? 1 : 0);
  return roundPack(negative, x.exponent - y.exponent - (shifted ? 0 : 1), quotient);
}

}  // namespace canopex::soft
