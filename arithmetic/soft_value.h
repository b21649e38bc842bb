#pragma once
// An Extended carried through a formula by the software model, without the
// dispatch and the code-position step of each operation: the operations of
// arithmetic/soft/ directly, their count kept for the code position. An
// operation that could fault (a zero divisor, a negative root, a result that is
// an infinity or a NaN) marks the chain, which is then evaluated again one
// operation at a time so that the fault is raised in its place.
#include <cstdint>

#include "arithmetic/extended.h"
#include "arithmetic/extended_format.h"
#include "arithmetic/soft/operations.h"

namespace canopex {

struct SoftChain {
  static inline int operations = 0;
  static inline bool faulted = false;
};

struct SoftValue {
  Extended value;

  static void step() { ++SoftChain::operations; }
  static void fault(std::uint16_t) { SoftChain::faulted = true; }

  static SoftValue load(Single single) { return {canopex::load(single)}; }
  static SoftValue fromExtended(Extended value) { return {value}; }
  static SoftValue fromInteger(std::int64_t integer) {
    const Extended magnitude =
        canopex::fromInteger(static_cast<std::uint64_t>(integer < 0 ? -integer : integer));
    return {integer < 0 ? canopex::negate(magnitude) : magnitude};
  }
  static SoftValue fromScaledInteger(std::uint64_t magnitude, int powerOfTwo) {
    return {canopex::fromScaledInteger(magnitude, powerOfTwo)};
  }

  // Marks the chain when `result` is an infinity or a NaN.
  static SoftValue checked(Extended result) {
    if (biasedExponent(result) == exponentMask) SoftChain::faulted = true;
    return {result};
  }
};

inline Extended toExtended(SoftValue value) { return value.value; }

inline SoftValue add(SoftValue a, SoftValue b) {
  SoftValue::step();
  return SoftValue::checked(soft::add(a.value, b.value));
}
inline SoftValue multiply(SoftValue a, SoftValue b) {
  SoftValue::step();
  return SoftValue::checked(soft::multiply(a.value, b.value));
}
inline SoftValue divide(SoftValue a, SoftValue b) {
  SoftValue::step();
  if (isZero(b.value)) SoftChain::faulted = true;
  return SoftValue::checked(soft::divide(a.value, b.value));
}
inline SoftValue squareRoot(SoftValue a) {
  SoftValue::step();
  if (isNegative(a.value) && !isZero(a.value)) SoftChain::faulted = true;
  return SoftValue::checked(soft::squareRoot(a.value));
}
inline SoftValue negate(SoftValue a) { return {negate(a.value)}; }
inline bool compareLess(SoftValue a, SoftValue b) { return compareLess(a.value, b.value); }

inline void beginSoftChain() {
  SoftChain::operations = 0;
  SoftChain::faulted = false;
}

}  // namespace canopex
