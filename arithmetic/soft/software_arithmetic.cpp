// The software model of the 80-bit unit: the masked results of arithmetic/soft/, with
// the same fault checks as the hardware. It keeps no state, so reset has nothing
// to do.
#include "arithmetic/arithmetic.h"
#include "arithmetic/arithmetic_faults.h"
#include "arithmetic/soft/operations.h"

namespace canopex {

namespace {

Extended softwareAdd(Extended a, Extended b) { return checkedResult(a, b, soft::add(a, b)); }

Extended softwareMultiply(Extended a, Extended b) {
  return checkedResult(a, b, soft::multiply(a, b));
}

Extended softwareDivide(Extended a, Extended b) {
  checkDivisor(a, b);
  return checkedResult(a, b, soft::divide(a, b));
}

Extended softwareSquareRoot(Extended a) {
  checkSquareRootOperand(a);
  return soft::squareRoot(a);
}

void softwareReset() {}

constexpr Arithmetic software{softwareAdd, softwareMultiply, softwareDivide, softwareSquareRoot,
                              softwareReset};

}  // namespace

const Arithmetic& softwareArithmetic() { return software; }

}  // namespace canopex
