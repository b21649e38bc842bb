#pragma once
// The whole-number constants of the program's formulas, as the Singles they
// are stored as.
#include "arithmetic/single.h"

namespace canopex {

inline constexpr Single two = singleFromBits(0x40000000);
inline constexpr Single four = singleFromBits(0x40800000);

}  // namespace canopex
