#pragma once
// The faults of the basic operations, told from the operands and from the result
// the 80-bit unit gives with every exception masked. Both arithmetics raise them
// through these checks, so they fault alike.
#include "arithmetic/extended.h"
#include "arithmetic/detail/extended_format.h"

namespace canopex {

// Before a division: finite non-zero / 0 raises Division by zero, 0/0 Overflow.
void checkDivisor(Extended dividend, Extended divisor);

// Before a square root: a number below zero raises Illegal function call.
void checkSquareRootOperand(Extended operand);

// After add, multiply, divide: a NaN from non-NaN operands (an invalid operation)
// or an infinity from finite operands (beyond the Extended range) raises Overflow.
Extended checkedSpecialResult(Extended a, Extended b, Extended result);
inline Extended checkedResult(Extended a, Extended b, Extended result) {
  if (biasedExponent(result) != exponentMask) return result;  // a number: no fault
  return checkedSpecialResult(a, b, result);
}

}  // namespace canopex
