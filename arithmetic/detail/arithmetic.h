#pragma once
// The basic operations of one arithmetic (hardware or software), each by itself
// on Extended values with its faults raised: the value interface of
// detail/backends.h one operation at a time. The sine and the exact conversions
// are built on top, the same for both.
#include "arithmetic/extended.h"

namespace canopex {

struct Arithmetic {
  Extended (*add)(Extended, Extended);
  Extended (*multiply)(Extended, Extended);
  Extended (*divide)(Extended, Extended);
  Extended (*squareRoot)(Extended);
  void (*reset)();
};

// Null where the machine has no 80-bit hardware format.
const Arithmetic* hardwareArithmetic();
const Arithmetic& softwareArithmetic();

// The one selected for the run (selectArithmetic of extended.h).
const Arithmetic& activeArithmetic();

}  // namespace canopex
