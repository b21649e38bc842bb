#pragma once
// The software model of the 80-bit operations. Each gives the result the 80-bit
// unit gives with every exception masked (64-bit precision, round to nearest):
// infinities on overflow, the default NaN on invalid operations. The faults are
// told from these results by the caller (arithmetic/detail/arithmetic_faults.h).
#include "arithmetic/extended.h"

namespace canopex::soft {

Extended add(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
Extended divide(Extended a, Extended b);
Extended squareRoot(Extended a);

}  // namespace canopex::soft
