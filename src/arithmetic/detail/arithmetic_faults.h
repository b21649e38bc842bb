#pragma once
// The faults of the basic operations, told from the operands and from the result
// the 80-bit unit gives with every exception masked. Both arithmetics raise them
// through these checks, so they fault alike.
#include <cstdint>

#include "arithmetic/detail/extended_format.h"
#include "arithmetic/extended.h"
#include "runtime/run_time_error.h"

namespace canopex::arithmetic {

// The fault that the operands alone decide, as its error number (0 for none):
// the last column of the lists of operations.h.
constexpr std::uint16_t noOperandFault(Extended) { return 0; }
constexpr std::uint16_t noOperandFault(Extended, Extended) { return 0; }
// Only a finite dividend faults: 0/0 is invalid (Overflow), x/0 a division by
// zero; an infinite dividend gives the infinity.
inline std::uint16_t divisionFault(Extended dividend, Extended divisor) {
  if (!isZero(divisor) || biasedExponent(dividend) == exponentMask) return 0;
  return isZero(dividend) ? runtime::error::Overflow : runtime::error::DivisionByZero;
}
// A number below zero has no square root (Illegal function call).
inline std::uint16_t squareRootFault(Extended operand) {
  return isNegative(operand) && !isZero(operand) && !isNaN(operand)
             ? runtime::error::IllegalFunctionCall
             : 0;
}
// Raises the fault `number` unless it is 0.
inline void raiseOperandFault(std::uint16_t number) {
  if (number != 0) runtime::raiseRunTimeError(number);
}

// After add, multiply, divide: a NaN from non-NaN operands (an invalid operation)
// or an infinity from finite operands (beyond the Extended range) raises Overflow.
Extended checkedSpecialResult(Extended a, Extended b, Extended result);
inline Extended checkedResult(Extended a, Extended b, Extended result) {
  if (biasedExponent(result) != exponentMask) return result;  // a number: no fault
  return checkedSpecialResult(a, b, result);
}

}  // namespace canopex::arithmetic
