#include "arithmetic/quarter_pi_reduction.h"

#include <bit>

namespace canopex {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int extendedBias = 16383;

// magnitude * 2^-64, exactly (magnitude below 2^64).
Extended scaledDown(std::uint64_t magnitude) {
  if (magnitude == 0) return {0, 0};
  const int leading = std::countl_zero(magnitude);
  return {magnitude << leading, static_cast<std::uint16_t>(extendedBias - 1 - leading)};
}

}  // namespace

ReducedArgument reduceByQuarterPi(Extended magnitude) {
  std::uint64_t significand = magnitude.significand;
  if (significand == 0) return {magnitude, 0};
  const int biased = magnitude.signExponent & 0x7FFF;
  // value = significand * 2^(exponent - 63), with the leading bit at bit 63.
  const int leading = std::countl_zero(significand);
  significand <<= leading;
  const int exponent = (biased == 0 ? 1 : biased) - extendedBias - leading;
  // Below 1/2 the value is its own remainder.
  if (exponent < -1) return {magnitude, 0};
  // In units of 2^-64 the value is an integer below 2^96, pi/4 one below 2^64.
  const Wide scaled = static_cast<Wide>(significand) << (exponent + 1);
  const Wide quotient = scaled / quarterPiSignificand;
  auto remainder = static_cast<std::uint64_t>(scaled - quotient * quarterPiSignificand);
  const auto octant = static_cast<unsigned>(quotient & 7);
  if (octant & 1) remainder = quarterPiSignificand - remainder;
  return {scaledDown(remainder), octant};
}

}  // namespace canopex
