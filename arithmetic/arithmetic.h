#pragma once
// The table of basic operations behind arithmetic/extended.h. Each arithmetic
// (hardware or software) fills one; the operations raise their own faults. The
// sine and the exact conversions are built on top, the same for both.
#include "arithmetic/extended.h"

namespace canopex {

struct Arithmetic {
  Extended (*add)(Extended, Extended);
  Extended (*multiply)(Extended, Extended);
  Extended (*divide)(Extended, Extended);
  Extended (*squareRoot)(Extended);
  void (*reset)();
};

// Null where the build has no 80-bit hardware format.
const Arithmetic* hardwareArithmetic();
const Arithmetic& softwareArithmetic();

}  // namespace canopex
