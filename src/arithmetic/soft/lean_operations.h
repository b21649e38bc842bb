#pragma once
// The lean paths of add, multiply and divide: two normal operands with a
// normal result. They are inline so that a chain of the software model's
// operations (backends.h) compiles into straight code, with no call and no
// copy of the operands through memory (on WebAssembly an Extended goes to a
// function by address); every other case goes to the general path of the
// operation's own file.
#include <bit>
#include <cstdint>

#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/wide_halves.h"

namespace canopex::soft {

// Every operand and every result.
[[gnu::noinline]] Extended generalAdd(Extended a, Extended b);
[[gnu::noinline]] Extended generalMultiply(Extended a, Extended b);
[[gnu::noinline]] Extended generalDivide(Extended a, Extended b);

// The quotient of two significands: 64 bits with the integer bit set, and
// below them a rounding and a sticky bit from the remainder, which tells where
// the rest lies against one half. `shifted`: the dividend's significand is not
// below the divisor's, so the quotient's binade is the higher one.
inline Wide significandQuotient(std::uint64_t dividend, std::uint64_t divisor, bool& shifted) {
  shifted = dividend >= divisor;
  std::uint64_t remainder = 0;
  // dividend * 2^63 or * 2^64, whose high half is below the divisor.
  const std::uint64_t quotient = shifted ? divideBelow(dividend >> 1, dividend << 63, divisor, remainder)
                                         : divideBelow(dividend, 0, divisor, remainder);
  const std::uint64_t complement = divisor - remainder;  // remainder vs. half
  std::uint64_t fraction = 0;
  if (remainder > complement) {
    fraction = integerBit | 1;
  } else if (remainder == complement) {
    fraction = integerBit;
  } else if (remainder != 0) {
    fraction = 1;
  }
  return (Wide{quotient} << 64) | fraction;
}

namespace lean {

[[gnu::always_inline]] inline Extended add(Extended a, Extended b) {
  if (bothNormal(a, b)) {
    // The larger magnitude first. Within 64 binades of each other the exact
    // sum fits in 129 bits: the larger significand at bits 64..127, the smaller
    // one shifted down from there without losing a bit.
    const int biasedA = biasedExponent(a);
    const int biasedB = biasedExponent(b);
    const bool swap = biasedB > biasedA || (biasedB == biasedA && b.significand > a.significand);
    const Extended large = swap ? b : a;
    const Extended small = swap ? a : b;
    const int biasedLarge = swap ? biasedB : biasedA;
    const int distance = biasedLarge - (swap ? biasedA : biasedB);
    if (distance < 64) {
      const bool negative = (large.signExponent & signBit) != 0;
      const Wide largeBits = Wide{large.significand} << 64;
      const Wide smallBits = placedBelowTop(small.significand, distance);
      Extended result;
      if (((large.signExponent ^ small.signExponent) & signBit) == 0) {
        const Wide sum = largeBits + smallBits;
        // Carried into bit 128: one place down, the bit shifted out kept as sticky.
        const bool carried = sum < largeBits;
        const Wide normalised = carried ? (sum >> 1) | (sum & 1) | (Wide{1} << 127) : sum;
        if (roundNormal(negative, biasedLarge + (carried ? 1 : 0), normalised, result)) {
          return result;
        }
      } else {
        const Wide difference = largeBits - smallBits;
        if (difference != 0) {
          const auto high = static_cast<std::uint64_t>(difference >> 64);
          const int leading = high != 0 ? std::countl_zero(high)
                                        : 64 + std::countl_zero(static_cast<std::uint64_t>(difference));
          if (roundNormal(negative, biasedLarge - leading, shiftedLeft(difference, leading), result)) {
            return result;
          }
        }
      }
    }
  }
  return generalAdd(a, b);
}

[[gnu::always_inline]] inline Extended multiply(Extended a, Extended b) {
  if (bothNormal(a, b)) {
    // The product of two significands with their integer bits has its leading
    // bit at 127 or 126.
    const Wide exact = product(a.significand, b.significand);
    const bool top = (exact >> 127) != 0;
    const bool negative = ((a.signExponent ^ b.signExponent) & signBit) != 0;
    const int biased = biasedExponent(a) + biasedExponent(b) - exponentBias + (top ? 1 : 0);
    Extended result;
    if (roundNormal(negative, biased, top ? exact : exact << 1, result)) return result;
  }
  return generalMultiply(a, b);
}

[[gnu::always_inline]] inline Extended divide(Extended a, Extended b) {
  if (bothNormal(a, b)) {
    bool shifted = false;
    const Wide quotient = significandQuotient(a.significand, b.significand, shifted);
    const bool negative = ((a.signExponent ^ b.signExponent) & signBit) != 0;
    const int biased = biasedExponent(a) - biasedExponent(b) + exponentBias - (shifted ? 0 : 1);
    Extended result;
    if (roundNormal(negative, biased, quotient, result)) return result;
  }
  return generalDivide(a, b);
}

}  // namespace lean

}  // namespace canopex::soft
