/*
 * Converts, compares and computes 80-bit values. Loading, negating and comparing work on the bits
 * and are exact; add, multiply, divide and squareRoot go through the table of the active
 * arithmetic, which is chosen by selectArithmetic or else on first use. Those four and storeSingle
 * count a step before they work, so a fault is placed at its own operation.
 */
#include "arithmetic/extended.h"

#include <bit>
#include <utility>

#include "arithmetic/arithmetic.h"
#include "runtime/code_position.h"
#include "arithmetic/rounding.h"
#include "runtime/run_time_error.h"

namespace canopex {

namespace {

// The machine's unit where this build may use it, else the software model.
const Arithmetic* choose(ArithmeticKind kind) {
  return kind == ArithmeticKind::Hardware && hardwareArithmeticAvailable()
             ? hardwareArithmetic()
             : &softwareArithmetic();
}

const Arithmetic* active = nullptr;

const Arithmetic& arithmetic() {
  if (active == nullptr) active = choose(ArithmeticKind::Hardware);
  return *active;
}

constexpr int extendedBias = 16383;

// value = magnitude * 2^scale, exactly (magnitude below 2^64).
Extended exactly(std::uint64_t magnitude, int scale, bool negative) {
  const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
  // Zero has no leading one: countl_zero would give 64, and a shift by 64 is undefined. The sign
  // is kept, so -0 stays -0.
  if (magnitude == 0) return {0, sign};
  const int leading = std::countl_zero(magnitude);
  // Moving the leading one up to bit 63 is made good in the exponent: 6 at scale 0 has 61 leading
  // zeros, so the exponent is 2, stored as 16385.
  const int exponent = scale + 63 - leading;
  return {magnitude << leading, static_cast<std::uint16_t>(sign | (exponent + extendedBias))};
}

}  // namespace

Extended load(Single value) {
  const bool negative = (value.bits >> 31) != 0;
  const int biased = static_cast<int>((value.bits >> 23) & 0xFF);
  const std::uint64_t fraction = value.bits & 0x7FFFFF;
  if (biased == 0xFF) {
    // Infinity or NaN: the shift by 40 takes the top fraction bit from 22 to 62, so a quiet NaN
    // stays quiet.
    return {(std::uint64_t{1} << 63) | (fraction << 40),
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | 0x7FFF)};
  }
  if (biased == 0) return exactly(fraction, -149, negative);
  return exactly(fraction | (std::uint64_t{1} << 23), biased - 127 - 23, negative);
}

Extended fromInteger(std::uint64_t value) { return exactly(value, 0, false); }

Extended negate(Extended value) {
  value.signExponent ^= 0x8000;
  return value;
}

Extended add(Extended a, Extended b) {
  stepOperation();
  return arithmetic().add(a, b);
}

Extended multiply(Extended a, Extended b) {
  stepOperation();
  return arithmetic().multiply(a, b);
}

Extended divide(Extended a, Extended b) {
  stepOperation();
  return arithmetic().divide(a, b);
}

Extended squareRoot(Extended a) {
  stepOperation();
  return arithmetic().squareRoot(a);
}

bool compareLess(Extended a, Extended b) {
  if (isNaN(a) || isNaN(b)) return false;
  if (isZero(a) && isZero(b)) return false;
  const bool negativeA = isNegative(a) && !isZero(a);
  const bool negativeB = isNegative(b) && !isZero(b);
  if (negativeA != negativeB) return negativeA;
  // With equal signs the exponent decides first, then the significand. For two negatives the order
  // turns round: -3 is less than -2 because 2 is less than 3.
  const auto magnitudeA = std::make_pair(a.signExponent & 0x7FFF, a.significand);
  const auto magnitudeB = std::make_pair(b.signExponent & 0x7FFF, b.significand);
  return negativeA ? magnitudeB < magnitudeA : magnitudeA < magnitudeB;
}

Single storeSingle(Extended value) {
  stepOperation();
  const std::uint32_t bits = roundToBinary32(value);
  // With the sign masked off, this catches infinity and NaN alike.
  if ((bits & 0x7FFFFFFF) >= 0x7F800000) raiseRunTimeError(error::Overflow);
  return singleFromBits(bits);
}

void resetFloatingPoint() { arithmetic().reset(); }

bool hardwareArithmeticAvailable() {
#if defined(CANOPEX_SOFT_EXTENDED)
  return false;
#else
  return hardwareArithmetic() != nullptr;
#endif
}

void selectArithmetic(ArithmeticKind kind) { active = choose(kind); }

ArithmeticKind selectedArithmetic() {
  // Without a hardware table the right side is null, which equals no table's address, so the
  // answer is Software.
  return &arithmetic() == hardwareArithmetic() ? ArithmeticKind::Hardware
                                               : ArithmeticKind::Software;
}

}  // namespace canopex
