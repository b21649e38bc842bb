#pragma once
// The basic operations of one arithmetic (hardware or software), each by itself
// on Extended values with its faults raised: the value interface of
// detail/backends.h one operation at a time. The sine and the exact conversions
// are built on top, the same for both.
#include "arithmetic/detail/operations.h"
#include "arithmetic/extended.h"

namespace canopex::arithmetic {

// One member for each operation of operations.h, in its order, then reset.
struct Arithmetic {
#define CANOPEX_MEMBER_BINARY(name, x87, operandFault) Extended (*name)(Extended, Extended);
#define CANOPEX_MEMBER_UNARY(name, x87, operandFault) Extended (*name)(Extended);
  CANOPEX_BINARY_OPERATIONS(CANOPEX_MEMBER_BINARY)
  CANOPEX_UNARY_OPERATIONS(CANOPEX_MEMBER_UNARY)
#undef CANOPEX_MEMBER_BINARY
#undef CANOPEX_MEMBER_UNARY
  void (*reset)();
};

// Null where the machine has no 80-bit hardware format.
const Arithmetic* hardwareArithmetic();
const Arithmetic& softwareArithmetic();

// The one selected for the run (selectArithmetic of extended.h).
const Arithmetic& activeArithmetic();

}  // namespace canopex::arithmetic
