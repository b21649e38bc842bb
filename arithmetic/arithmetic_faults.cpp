#include "arithmetic/detail/arithmetic_faults.h"

#include "arithmetic/detail/extended_format.h"
#include "runtime/run_time_error.h"

namespace canopex {

namespace {

bool finite(Extended value) { return biasedExponent(value) != exponentMask; }

}  // namespace

void checkDivisor(Extended dividend, Extended divisor) {
  // Only a finite dividend faults: 0/0 is invalid, x/0 a division by zero; an
  // infinite dividend gives the infinity.
  if (isZero(divisor) && finite(dividend)) {
    raiseRunTimeError(isZero(dividend) ? error::Overflow : error::DivisionByZero);
  }
}

void checkSquareRootOperand(Extended operand) {
  if (isNegative(operand) && !isZero(operand) && !isNaN(operand)) {
    raiseRunTimeError(error::IllegalFunctionCall);
  }
}

Extended checkedSpecialResult(Extended a, Extended b, Extended result) {
  if (isNaN(result) && !isNaN(a) && !isNaN(b)) raiseRunTimeError(error::Overflow);
  if (isInfinite(result) && finite(a) && finite(b)) raiseRunTimeError(error::Overflow);
  return result;
}

}  // namespace canopex
