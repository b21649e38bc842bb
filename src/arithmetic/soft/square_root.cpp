#include <array>

#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/soft/round_pack.h"
#include "arithmetic/soft/special_values.h"
#include "arithmetic/soft/wide_halves.h"

namespace canopex::soft {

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

// floor(sqrt(n)) for n in [2^126, 2^128): the root of the high half, refined by one
// Newton step and corrected to the exact integer root.
std::uint64_t integerRoot(Wide n) {
  const Wide estimate = Wide{integerRoot(static_cast<std::uint64_t>(n >> 64))} << 32;
  Wide root = (estimate + n / estimate) >> 1;
  constexpr Wide limit = (Wide{1} << 64) - 1;
  if (root > limit) root = limit;
  // The root fits in 64 bits from here on.
  while (product(static_cast<std::uint64_t>(root), static_cast<std::uint64_t>(root)) > n) --root;
  while (root < limit && product(static_cast<std::uint64_t>(root + 1),
                                 static_cast<std::uint64_t>(root + 1)) <= n) {
    ++root;
  }
  return static_cast<std::uint64_t>(root);
}

}  // namespace

Extended squareRoot(Extended a) {
  const Unpacked x = unpack(a);
  if (isNaNOrUnsupported(x.kind)) return nanOperandResult(a, x);
  if (x.kind == Kind::Zero) return a;  // sqrt(-0) is -0
  if (x.negative) return defaultNaN();
  if (x.kind == Kind::Infinite) return a;

  // With an even power of two split off, the radicand n = significand * 2^63 or
  // * 2^64 lies in [2^126, 2^128) and its integer root r has 64 bits:
  //   value = n * 2^(2k), sqrt(value) = sqrt(n) * 2^k.
  const int unbiased = x.exponent - 63;  // value = significand * 2^unbiased
  const int shift = (unbiased & 1) != 0 ? 63 : 64;
  const Wide n = Wide{x.significand} << shift;
  const int k = (unbiased - shift) / 2;
  const std::uint64_t root = integerRoot(n);
  const Wide remainder = n - product(root, root);
  // The exact root lies in [r, r + 1) and is never r + 1/2 (its square would need
  // more bits than n has): it lies above the middle exactly when the remainder
  // exceeds r. The fraction is passed on as a rounding and a sticky bit.
  Wide fraction = 0;
  if (remainder > root) {
    fraction = (Wide{1} << 63) | 1;
  } else if (remainder != 0) {
    fraction = 1;
  }
  return roundPack(false, k + 63, (Wide{root} << 64) | fraction);
}

}  // namespace canopex::soft
