#pragma once
// Single: an IEEE 754 binary32 value, every variable and constant of the program.
// It is held by its bit pattern so that no native float arithmetic can touch it;
// all arithmetic goes through Extended (arithmetic/extended.h).
#include <cstdint>

namespace canopex::arithmetic {

struct Single {
  std::uint32_t bits = 0;  // +0 by default
  friend constexpr bool operator==(Single, Single) = default;
};

constexpr Single singleFromBits(std::uint32_t bits) { return Single{bits}; }

}  // namespace canopex::arithmetic
