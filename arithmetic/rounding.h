#pragma once
// Rounding an Extended to the narrower binary formats: integer code on the bit
// patterns, shared by both arithmetics. Round to nearest, ties to even; results
// below the normal range become subnormal or zero; results beyond the range give
// the infinity of the same sign (the callers decide whether that is a fault).
#include <cstdint>

#include "arithmetic/extended.h"

namespace canopex {

std::uint32_t roundToBinary32(Extended value);
std::uint64_t roundToBinary64(Extended value);

// Exact widening of binary64 bits.
Extended widenBinary64(std::uint64_t bits);

bool isNaN(Extended value);
bool isInfinite(Extended value);
bool isZero(Extended value);
bool isNegative(Extended value);  // the sign bit

}  // namespace canopex
