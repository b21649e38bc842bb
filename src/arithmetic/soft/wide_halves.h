#pragma once
// The 128-bit steps of the lean paths written over 64-bit halves. Where the
// target has no 128-bit instructions (WebAssembly), the compiler would call a
// library function for each variable shift and each product; these stay
// inline. The product keeps the compiler's own where it has a 64 x 64 bit
// multiply (x86-64, aarch64); the quotient takes the machine's 128 by 64 bit
// division on x86-64.
#include <cstdint>

#include "arithmetic/detail/extended_format.h"

namespace canopex::arithmetic::soft {

// `value` << (64 - distance) in 128 bits, for 0 <= distance < 64.
inline Wide placedBelowTop(std::uint64_t value, int distance) {
  const std::uint64_t low = distance == 0 ? 0 : value << (64 - distance);
  return (Wide{value >> distance} << 64) | low;
}

// `value` << count, for 0 <= count < 128.
inline Wide shiftedLeft(Wide value, int count) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  const auto low = static_cast<std::uint64_t>(value);
  if (count >= 64) return Wide{low << (count - 64)} << 64;
  if (count == 0) return value;
  return (Wide{(high << count) | (low >> (64 - count))} << 64) | (low << count);
}

// The exact product of two 64-bit values from four 32 x 32 bit products.
inline Wide productInHalves(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t lower = 0xFFFF'FFFF;
  const std::uint64_t low = (a & lower) * (b & lower);
  const std::uint64_t highLow = (a >> 32) * (b & lower);
  const std::uint64_t lowHigh = (a & lower) * (b >> 32);
  const std::uint64_t high = (a >> 32) * (b >> 32);
  // At most 2^64 - 1: no carry is lost.
  const std::uint64_t middle = (low >> 32) + (highLow & lower) + lowHigh;
  return (Wide{high + (highLow >> 32) + (middle >> 32)} << 64) | ((middle << 32) | (low & lower));
}

inline Wide product(std::uint64_t a, std::uint64_t b) {
#if defined(__wasm__)
  return productInHalves(a, b);
#else
  return Wide{a} * b;
#endif
}

// (high * 2^64 + low) / divisor and its remainder, for a divisor with bit 63
// set and high below it, so that the quotient has 64 bits: two steps of long
// division with 32-bit digits, each digit estimated from the divisor's upper
// half and corrected down (at most twice).
inline std::uint64_t quotientInHalves(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                      std::uint64_t& remainder) {
  constexpr std::uint64_t base = std::uint64_t{1} << 32;
  const std::uint64_t divisorHigh = divisor >> 32;
  const std::uint64_t divisorLow = divisor & (base - 1);
  const auto digit = [&](std::uint64_t partial, std::uint64_t next) {
    std::uint64_t estimate = partial / divisorHigh;
    std::uint64_t rest = partial - estimate * divisorHigh;
    while (estimate >= base || estimate * divisorLow > ((rest << 32) | next)) {
      --estimate;
      rest += divisorHigh;
      if (rest >= base) break;
    }
    return estimate;
  };
  // The partial remainders are below the divisor, so they are exact modulo 2^64.
  const std::uint64_t upper = digit(high, low >> 32);
  const std::uint64_t partial = (high << 32) + (low >> 32) - upper * divisor;
  const std::uint64_t lower = digit(partial, low & (base - 1));
  remainder = (partial << 32) + (low & (base - 1)) - lower * divisor;
  return (upper << 32) | lower;
}

inline std::uint64_t divideBelow(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                 std::uint64_t& remainder) {
#if defined(__x86_64__)
  std::uint64_t quotient;
  asm("divq %[divisor]"
      : "=a"(quotient), "=d"(remainder)
      : [divisor] "r"(divisor), "a"(low), "d"(high)
      : "cc");
  return quotient;
#elif defined(__wasm__)
  return quotientInHalves(high, low, divisor, remainder);
#else
  const Wide numerator = (Wide{high} << 64) | low;
  remainder = static_cast<std::uint64_t>(numerator % divisor);
  return static_cast<std::uint64_t>(numerator / divisor);
#endif
}

}  // namespace canopex::arithmetic::soft
