#include <array>

#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"
#include "arithmetic/soft/wide_halves.h"

namespace canopex::arithmetic::soft {

namespace {

// seeds[m - 64] = ceil(16 * sqrt(m + 1)): at least the root of any n whose top
// eight bits are m, to about 7 bits.
constexpr auto seeds = [] {
  std::array<std::uint16_t, 192> table{};
  for (unsigned m = 64; m < 256; ++m) {
    unsigned t = 0;
    while (t * t < 256 * (m + 1)) ++t;
    table[m - 64] = static_cast<std::uint16_t>(t);
  }
  return table;
}();

// floor(sqrt(n)) for n in [2^62, 2^64): Newton steps from above, from the seed.
std::uint64_t integerRoot(std::uint64_t n) {
  std::uint64_t root = std::uint64_t{seeds[(n >> 56) - 64]} << 24;
  root = (root + n / root) >> 1;
  root = (root + n / root) >> 1;
  while (product(root, root) > n) --root;
  return root;
}

// floor(sqrt(n)) for n in [2^126, 2^128): the root r of the high half, refined
// by one Newton step from r * 2^32 (a divisor with its bit 63 set, so the
// step is one 128 by 64 bit division below the divisor) and corrected to the
// exact integer root.
std::uint64_t integerRoot(Wide n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  const auto low = static_cast<std::uint64_t>(n);
  const std::uint64_t estimate = integerRoot(high) << 32;
  constexpr std::uint64_t limit = ~std::uint64_t{0};
  std::uint64_t root = limit;
  // The quotient stays below 2^64 unless the root is within a few units of 2^64.
  if (high < estimate) {
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = divideBelow(high, low, estimate, remainder);
    root = static_cast<std::uint64_t>((Wide{estimate} + quotient) >> 1);
  }
  while (product(root, root) > n) --root;
  while (root < limit && product(root + 1, root + 1) <= n) ++root;
  return root;
}

// The root of a positive finite non-zero value taken apart: significand *
// 2^unbiased. With an even power of two split off, the radicand
// n = significand * 2^63 or * 2^64 lies in [2^126, 2^128) and its integer root r
// has 64 bits:
//   value = n * 2^(2k), sqrt(value) = sqrt(n) * 2^k.
// The exact root lies in [r, r + 1) and is never r + 1/2 (its square would need
// more bits than n has): it lies above the middle exactly when the remainder
// exceeds r. The root's significand comes with a rounding and a sticky bit
// below it, at bits 0..127, and `k` is the power of two of its bit 64.
inline Wide rootWithFraction(std::uint64_t significand, int unbiased, int& k) {
  const bool odd = (unbiased & 1) != 0;
  const int shift = odd ? 63 : 64;
  const Wide n = odd ? (Wide{significand >> 1} << 64) | (significand << 63) : Wide{significand} << 64;
  k = (unbiased - shift) / 2;
  const std::uint64_t root = integerRoot(n);
  const Wide remainder = n - product(root, root);
  std::uint64_t fraction = 0;
  if (remainder > root) {
    fraction = integerBit | 1;
  } else if (remainder != 0) {
    fraction = 1;
  }
  return (Wide{root} << 64) | fraction;
}

}  // namespace

Extended squareRoot(Extended a) {
  const Unpacked x = unpack(a);
  if (isNaNOrUnsupported(x.kind)) return nanOperandResult(a, x);
  if (x.kind == Kind::Zero) return a;  // sqrt(-0) is -0
  if (x.negative) return defaultNaN();
  if (x.kind == Kind::Infinite) return a;
  int k = 0;
  const Wide root = rootWithFraction(x.significand, x.exponent - 63, k);
  return roundPack(false, k + 63, root);
}

// In a chain: a negative operand or a zero takes the general path, and so does a
// special one, whose root is beyond the lean range.
CANOPEX_INLINE_AT_LINK ChainNumber squareRoot(ChainNumber a) {
  if (a.sign != 0 || (a.significand & integerBit) == 0) return {0, chain_number::notLean, 0};
  int k = 0;
  const Wide root = rootWithFraction(a.significand, a.biased - exponentBias - 63, k);
  return roundedInChain(0, k + 63 + exponentBias, root);
}

}  // namespace canopex::arithmetic::soft
