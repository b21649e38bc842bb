// The machine's 80-bit unit (x87), where there is one. Faults are told from the
// operands and the result, so no floating-point exception state is needed.
#include <cfloat>
#include <cstring>
#include <limits>

#include "arithmetic/arithmetic.h"
#include "arithmetic/arithmetic_faults.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the 80-bit extended format on x86");

namespace canopex {

namespace {

// Copies the ten bytes of the x87 format in little-endian order: the significand at bytes 0 to 7,
// the sign and exponent at 8 and 9. A long double is larger than that, so it starts from zero to
// give the padding a value.
long double toNative(Extended value) {
  long double native = 0;
  std::memcpy(&native, &value.significand, sizeof value.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&native) + sizeof value.significand,
              &value.signExponent, sizeof value.signExponent);
  return native;
}

Extended fromNative(long double native) {
  Extended value;
  std::memcpy(&value.significand, &native, sizeof value.significand);
  std::memcpy(&value.signExponent,
              reinterpret_cast<const unsigned char*>(&native) + sizeof value.significand,
              sizeof value.signExponent);
  return value;
}

Extended hardwareAdd(Extended a, Extended b) {
  return checkedResult(a, b, fromNative(toNative(a) + toNative(b)));
}

Extended hardwareMultiply(Extended a, Extended b) {
  return checkedResult(a, b, fromNative(toNative(a) * toNative(b)));
}

Extended hardwareDivide(Extended a, Extended b) {
  // A finite non-zero value over 0 gives an infinity just as an overflow does, yet has its own
  // fault number, so the divisor is checked before dividing.
  checkDivisor(a, b);
  return checkedResult(a, b, fromNative(toNative(a) / toNative(b)));
}

Extended hardwareSquareRoot(Extended a) {
  // The root of a finite value has about half its exponent and can't overflow, so only the operand
  // is checked.
  checkSquareRootOperand(a);
  long double native = toNative(a);
  // "+t" ties native to the top of the x87 stack, where fsqrt replaces it in place.
  asm("fsqrt" : "+t"(native));
  return fromNative(native);
}

// 64-bit significand, round to nearest, every exception masked.
void hardwareReset() {
  const unsigned short control = 0x037F;
  asm volatile("fldcw %0" : : "m"(control));
}

// The order must match the members of Arithmetic: add, multiply and divide share a signature, so
// swapped entries would still compile.
constexpr Arithmetic hardware{hardwareAdd, hardwareMultiply, hardwareDivide, hardwareSquareRoot,
                              hardwareReset};

}  // namespace

const Arithmetic* hardwareArithmetic() { return &hardware; }

}  // namespace canopex

#else

namespace canopex {
const Arithmetic* hardwareArithmetic() { return nullptr; }
}  // namespace canopex

#endif
