// Placeholder until the software model of the 80-bit format lands: it hands out
// the hardware operations, so the choice of arithmetic can already be wired.
#include "runtime/arithmetic.h"

namespace canopex {

const Arithmetic& softwareArithmetic() { return *hardwareArithmetic(); }

}  // namespace canopex
