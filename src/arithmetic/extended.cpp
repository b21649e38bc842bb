/*
 * Builds, classifies, compares and rounds Extended values on their bits, and sends the basic
 * operations to one arithmetic held for the whole program. That choice sits in a single pointer,
 * filled on first use or by an explicit selection. The basic operations and the rounding store
 * each advance the run's code position before they work, so a fault raised in them falls on their
 * own step. The conversions, tests and comparison take no step.
 */
#include "arithmetic/extended.h"

#include <bit>
#include <utility>

#include "arithmetic/detail/arithmetic.h"
#include "arithmetic/detail/extended_format.h"
#include "arithmetic/detail/operations.h"
#include "arithmetic/soft/wide_halves.h"
#include "runtime/code_position.h"
#include "runtime/run_time_error.h"

namespace canopex::arithmetic {

namespace {

// The machine's unit where this build may use it, else the software model.
const Arithmetic* choose(ArithmeticKind kind) {
  // A request for the hardware where it is not available quietly gets the software model, so
  // selectedArithmetic can answer Software after Hardware was selected.
  return kind == ArithmeticKind::Hardware && hardwareArithmeticAvailable()
             ? hardwareArithmetic()
             : &softwareArithmetic();
}

const Arithmetic* active = nullptr;

}  // namespace

const Arithmetic& activeArithmetic() {
  if (active == nullptr) active = choose(ArithmeticKind::Hardware);
  return *active;
}

namespace {

// The exponent that the significand is scaled by: value = significand * 2^(e - 63).
// A denormal has that of the smallest normal.
int nominalExponent(Extended value) {
  const int biased = biasedExponent(value);
  return (biased == 0 ? 1 : biased) - exponentBias;
}

}  // namespace

Extended load(Single value) { return extendedOfSingle(value); }

Extended fromInteger(std::uint64_t value) { return exactly(value, 0, false); }

Extended fromScaledInteger(std::uint64_t magnitude, int powerOfTwo) {
  return exactly(magnitude, powerOfTwo, false);
}

Extended negate(Extended value) {
  value.signExponent ^= signBit;
  return value;
}

// The exponent of value must be at most 63, or the shift turns negative; the result is the low 64
// bits of the whole part. For 2.5 and 3 the shift is 62 and the product 7.5 * 2^62: high is 1 and
// gives 4, low gives 3, together 7.
std::uint64_t integerPartOfProduct(Extended value, std::uint64_t factor) {
  // |value| * factor = significand * factor * 2^-shift
  const int shift = 63 - nominalExponent(value);
  // The product is below 2^128, so from a shift of 128 on nothing is left.
  if (value.significand == 0 || shift >= 128) return 0;
  // In 64-bit halves: no library call where the target has no 128-bit shift.
  const Wide product = soft::product(value.significand, factor);
  const auto high = static_cast<std::uint64_t>(product >> 64);
  const auto low = static_cast<std::uint64_t>(product);
  if (shift >= 64) return high >> (shift - 64);
  // Kept apart because the line below would shift high by 64, which is undefined.
  if (shift == 0) return low;
  return (low >> shift) | (high << (64 - shift));
}

bool isNaN(Extended value) {
  // Shifting left drops the explicit integer bit, so only the fraction tells a NaN from an
  // infinity.
  return biasedExponent(value) == exponentMask && (value.significand << 1) != 0;
}
bool isInfinite(Extended value) {
  return biasedExponent(value) == exponentMask && (value.significand << 1) == 0;
}
bool isZero(Extended value) { return value.significand == 0 && biasedExponent(value) == 0; }
bool isNegative(Extended value) { return (value.signExponent & signBit) != 0; }

// For a non-zero value, the exponent of its leading bit; leading zeros of a denormal lower it,
// down to -16445.
int binaryExponent(Extended value) {
  return nominalExponent(value) - std::countl_zero(value.significand);
}

// Each basic operation by itself: one step of the run's position, then the
// selected arithmetic.
#define CANOPEX_PUBLIC_BINARY(name, x87, operandFault) \
  Extended name(Extended a, Extended b) {              \
    runtime::stepOperation();                          \
    return activeArithmetic().name(a, b);              \
  }
#define CANOPEX_PUBLIC_UNARY(name, x87, operandFault) \
  Extended name(Extended a) {                         \
    runtime::stepOperation();                         \
    return activeArithmetic().name(a);                \
  }
CANOPEX_BINARY_OPERATIONS(CANOPEX_PUBLIC_BINARY)
CANOPEX_UNARY_OPERATIONS(CANOPEX_PUBLIC_UNARY)
#undef CANOPEX_PUBLIC_BINARY
#undef CANOPEX_PUBLIC_UNARY

bool compareLess(Extended a, Extended b) {
  if (isNaN(a) || isNaN(b)) return false;
  if (isZero(a) && isZero(b)) return false;
  const bool negativeA = isNegative(a) && !isZero(a);
  const bool negativeB = isNegative(b) && !isZero(b);
  if (negativeA != negativeB) return negativeA;
  const auto magnitudeA = std::make_pair(biasedExponent(a), a.significand);
  const auto magnitudeB = std::make_pair(biasedExponent(b), b.significand);
  // Exponent first, then significand; for two negatives the larger magnitude is the lesser value,
  // so -3 is less than -2.
  return negativeA ? magnitudeB < magnitudeA : magnitudeA < magnitudeB;
}

std::optional<Single> singleWithoutFault(Extended value) {
  const std::uint32_t bits = roundToBinary32(value);
  // With the sign masked off, 0x7F800000 and above are the infinities and NaNs; 0x7F7FFFFF, the
  // largest finite Single, still passes.
  if ((bits & 0x7FFFFFFF) >= 0x7F800000) return std::nullopt;
  return singleFromBits(bits);
}

Single storeSingle(Extended value) {
  runtime::stepOperation();
  const std::optional<Single> single = singleWithoutFault(value);
  // The raise must not return, as the next line reads the optional.
  if (!single) runtime::raiseRunTimeError(runtime::error::Overflow);
  return *single;
}

void resetFloatingPoint() { activeArithmetic().reset(); }

bool hardwareArithmeticAvailable() {
#if defined(CANOPEX_SOFT_EXTENDED)
  return false;
#else
  return hardwareArithmetic() != nullptr;
#endif
}

void selectArithmetic(ArithmeticKind kind) { active = choose(kind); }

ArithmeticKind selectedArithmetic() {
  // Compares table addresses; with no selection made yet, asking makes the default one.
  return &activeArithmetic() == hardwareArithmetic() ? ArithmeticKind::Hardware
                                               : ArithmeticKind::Software;
}

}  // namespace canopex::arithmetic
