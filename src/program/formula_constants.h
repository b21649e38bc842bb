#pragma once
// The whole-number constants of the program's formulas, as the Singles they
// are stored as.
#include "arithmetic/single.h"

namespace canopex::program {

inline constexpr arithmetic::Single two = arithmetic::singleFromBits(0x40000000);
inline constexpr arithmetic::Single four = arithmetic::singleFromBits(0x40800000);

}  // namespace canopex::program
