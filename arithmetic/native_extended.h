#pragma once
// The x87 unit's own 80-bit values, for a chain of operations kept in its
// registers: every operation rounds to 64 bits as a single one does (precision
// control at 64 bits), and the fault flags are read once, after the chain.
// Only where the build may use the unit; elsewhere CANOPEX_NATIVE_EXTENDED is 0.
#include <cfloat>

#include "arithmetic/extended.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && \
    !defined(CANOPEX_SOFT_EXTENDED)
#define CANOPEX_NATIVE_EXTENDED 1

#include <cstdint>
#include <cstring>

namespace canopex {

// What a chain did: its count of operations (for the code position) and
// whether it met a value that the operation by itself would fault on.
struct NativeChain {
  static inline int operations = 0;
  static inline bool faulted = false;
};

struct NativeValue {
  long double value;

  static void step() { ++NativeChain::operations; }
  // A fault found by a check rather than by the unit's flags: the chain is
  // evaluated again one operation at a time, which raises it in its place.
  static void fault(std::uint16_t) { NativeChain::faulted = true; }

  static NativeValue load(Single single) {
    long double native;
    asm("flds %1" : "=t"(native) : "m"(single.bits));
    return {native};
  }
  static NativeValue fromExtended(Extended value) {
    long double native = 0;
    std::memcpy(&native, &value.significand, sizeof value.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&native) + sizeof value.significand,
                &value.signExponent, sizeof value.signExponent);
    return {native};
  }
  static NativeValue fromInteger(std::int64_t integer) { return {static_cast<long double>(integer)}; }
  // magnitude * 2^powerOfTwo, within the normal range.
  static NativeValue fromScaledInteger(std::uint64_t magnitude, int powerOfTwo) {
    return {static_cast<long double>(magnitude) * __builtin_ldexpl(1.0L, powerOfTwo)};
  }
};

inline Extended toExtended(NativeValue native) {
  Extended value;
  std::memcpy(&value.significand, &native.value, sizeof value.significand);
  std::memcpy(&value.signExponent,
              reinterpret_cast<const unsigned char*>(&native.value) + sizeof value.significand,
              sizeof value.signExponent);
  return value;
}

inline NativeValue add(NativeValue a, NativeValue b) {
  NativeValue::step();
  return {a.value + b.value};
}
inline NativeValue multiply(NativeValue a, NativeValue b) {
  NativeValue::step();
  return {a.value * b.value};
}
inline NativeValue divide(NativeValue a, NativeValue b) {
  NativeValue::step();
  return {a.value / b.value};
}
inline NativeValue squareRoot(NativeValue a) {
  NativeValue::step();
  long double root = a.value;
  asm("fsqrt" : "+t"(root));
  return {root};
}
inline NativeValue negate(NativeValue a) { return {-a.value}; }
// Exact, as compareLess of extended.h: false for equal or unordered values.
inline bool compareLess(NativeValue a, NativeValue b) { return a.value < b.value; }

// Starts a chain: no operations yet, no fault.
inline void beginNativeChain() {
  NativeChain::operations = 0;
  NativeChain::faulted = false;
}

// After the chain that gave `result`: true when it met no fault. The invalid
// operation, division by zero and overflow flags tell the unit's faults; when
// one is set the flags are cleared for the next chain.
inline bool nativeChainSucceeded(NativeValue result) {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status) : "f"(result.value));
  constexpr std::uint16_t faultFlags = 0x01 | 0x04 | 0x08;
  if ((status & faultFlags) == 0) return !NativeChain::faulted;
  asm volatile("fnclex");
  return false;
}

}  // namespace canopex

#else
#define CANOPEX_NATIVE_EXTENDED 0
#endif
