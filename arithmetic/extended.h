#pragma once
// Extended: the 80-bit intermediate format (sign, 15-bit exponent with bias 16383,
// 64-bit significand with an explicit integer bit). Every operation rounds its exact
// result to 64 bits, to nearest with ties to even. A result becomes a Single only
// through storeSingle. Faults raise their numbered run-time error at the failing
// operation:
//   finite non-zero / 0           -> 11 Division by zero
//   0/0, inf-inf and the like     ->  6 Overflow
//   square root of x < 0          ->  5 Illegal function call
//   sine of |x| > 2^31            ->  5 Illegal function call
//   result beyond Extended range  ->  6 Overflow
//   storeSingle beyond Single     ->  6 Overflow
// Underflow, denormal operands and inexact results are silent.
//
// The operations are carried out by one of two arithmetics chosen once at start-up
// (selectArithmetic): the machine's 80-bit unit where there is one, or a software
// model of the same format. Callers never see which.
#include <cstdint>

#include "arithmetic/single.h"

namespace canopex {

struct Extended {
  std::uint64_t significand = 0;   // bit 63 is the explicit integer bit
  std::uint16_t signExponent = 0;  // bit 15 the sign, bits 0..14 the biased exponent
  friend constexpr bool operator==(Extended, Extended) = default;
};

// Exact conversions (no rounding, no fault).
Extended load(Single value);
Extended fromInteger(std::uint64_t value);
Extended negate(Extended value);

// Rounded operations.
Extended add(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
Extended divide(Extended a, Extended b);
Extended squareRoot(Extended a);
Extended sineOf(Extended a);

// Exact comparison; false for equal or unordered operands.
bool compareLess(Extended a, Extended b);

// Round to Single (nearest, ties to even, subnormal results); overflow faults.
Single storeSingle(Extended value);

// Back to the start-up control setting, dropping any pending fault state.
void resetFloatingPoint();

enum class ArithmeticKind { Hardware, Software };

// True when this build has an 80-bit hardware format to use (false where the
// software model is forced on).
bool hardwareArithmeticAvailable();
// Chooses the arithmetic for the run; Hardware falls back to Software where the
// build has no hardware format.
void selectArithmetic(ArithmeticKind kind);
ArithmeticKind selectedArithmetic();

}  // namespace canopex
