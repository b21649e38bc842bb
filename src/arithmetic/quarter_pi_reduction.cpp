#include "arithmetic/detail/quarter_pi_reduction.h"

#include <bit>

#include "arithmetic/detail/extended_format.h"
#include "arithmetic/soft/wide_halves.h"

namespace canopex::arithmetic {

ReducedArgument reduceByQuarterPi(Extended magnitude) {
  std::uint64_t significand = magnitude.significand;
  if (significand == 0) return {magnitude, 0};
  // value = significand * 2^(exponent - 63), with the leading bit at bit 63.
  significand <<= std::countl_zero(significand);
  const int exponent = binaryExponent(magnitude);
  // Below 1/2 the value is its own remainder.
  if (exponent < -1) return {magnitude, 0};
  // In units of 2^-64 the value is an integer below 2^96, pi/4 one below 2^64
  // with its bit 63 set: one 128 by 64 bit division whose quotient has 64 bits.
  const int shift = exponent + 1;
  const std::uint64_t high = shift == 0 ? 0 : significand >> (64 - shift);
  std::uint64_t remainder = 0;
  const std::uint64_t quotient =
      soft::divideBelow(high, significand << shift, quarterPiSignificand, remainder);
  const auto octant = static_cast<unsigned>(quotient & 7);
  if (octant & 1) remainder = quarterPiSignificand - remainder;
  return {fromScaledInteger(remainder, -64), octant};
}

}  // namespace canopex::arithmetic
