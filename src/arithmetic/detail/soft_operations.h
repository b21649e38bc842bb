#pragma once
// The software model of the 80-bit operations. Each gives the result the 80-bit
// unit gives with every exception masked (64-bit precision, round to nearest):
// infinities on overflow, the default NaN on invalid operations. The faults are
// told from these results by the caller (arithmetic/detail/arithmetic_faults.h).
#include "arithmetic/detail/operations.h"
#include "arithmetic/extended.h"

namespace canopex::soft {

#define CANOPEX_DECLARE_BINARY(name, x87, operandFault) Extended name(Extended a, Extended b);
#define CANOPEX_DECLARE_UNARY(name, x87, operandFault) Extended name(Extended a);
CANOPEX_BINARY_OPERATIONS(CANOPEX_DECLARE_BINARY)
CANOPEX_UNARY_OPERATIONS(CANOPEX_DECLARE_UNARY)
#undef CANOPEX_DECLARE_BINARY
#undef CANOPEX_DECLARE_UNARY

}  // namespace canopex::soft
