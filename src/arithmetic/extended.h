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
#include <optional>

#include "arithmetic/single.h"

namespace canopex::arithmetic {

struct Extended {
  std::uint64_t significand = 0;   // bit 63 is the explicit integer bit
  std::uint16_t signExponent = 0;  // bit 15 the sign, bits 0..14 the biased exponent
  friend constexpr bool operator==(Extended, Extended) = default;
};

// Exact conversions (no rounding, no fault).
Extended load(Single value);
Extended fromInteger(std::uint64_t value);
// magnitude * 2^powerOfTwo, for a result within the normal range (or zero).
Extended fromScaledInteger(std::uint64_t magnitude, int powerOfTwo);
Extended negate(Extended value);
// floor(|value| * factor), exactly, for a finite value whose product stays below 2^64.
std::uint64_t integerPartOfProduct(Extended value, std::uint64_t factor);

// Classification, from the bits alone (no fault).
bool isNaN(Extended value);
bool isInfinite(Extended value);
bool isZero(Extended value);
bool isNegative(Extended value);  // the sign bit, also of a zero or a NaN
// e with |value| in [2^e, 2^(e+1)), for a finite non-zero value.
int binaryExponent(Extended value);

// Rounded operations.
Extended add(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
Extended divide(Extended a, Extended b);
Extended squareRoot(Extended a);
Extended sineOf(Extended a);

// value * 10^exponent, for |exponent| <= 383: one rounded multiply for each non-zero
// octal digit of |exponent|, lowest first, by the Extended nearest to 10^d, 10^(8d)
// or 10^(64d) (to their reciprocals for a negative exponent). The multiplies fault
// as multiply does.
Extended scaleByPowerOfTen(Extended value, int exponent);

// Exact comparison; false for equal or unordered operands.
bool compareLess(Extended a, Extended b);

// Round to Single (nearest, ties to even, subnormal results); overflow faults.
Single storeSingle(Extended value);
// The same without the step and the fault: nullopt where storeSingle faults.
std::optional<Single> singleWithoutFault(Extended value);

// The narrower binary formats by their bits, without faults: round to nearest, ties
// to even; results below the normal range become subnormal or zero, results beyond
// it the infinity of the same sign; a NaN gives the quiet NaN of its sign without
// a payload.
std::uint32_t roundToBinary32(Extended value);
std::uint64_t roundToBinary64(Extended value);
// Exact widening of binary64 bits.
Extended widenBinary64(std::uint64_t bits);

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

}  // namespace canopex::arithmetic
