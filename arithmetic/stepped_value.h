#pragma once
// An Extended carried through a formula one operation at a time: each operation
// is the one of extended.h, with its own step of the code position and its own
// faults. The same formulas run on NativeValue, kept in the x87 registers.
#include <cstdint>

#include "arithmetic/extended.h"
#include "runtime/code_position.h"
#include "runtime/run_time_error.h"

namespace canopex {

struct SteppedValue {
  Extended value;

  static void step() { stepOperation(); }
  static void fault(std::uint16_t number) { raiseRunTimeError(number); }

  static SteppedValue load(Single single) { return {canopex::load(single)}; }
  static SteppedValue fromExtended(Extended value) { return {value}; }
  static SteppedValue fromInteger(std::int64_t integer) {
    const Extended magnitude =
        canopex::fromInteger(static_cast<std::uint64_t>(integer < 0 ? -integer : integer));
    return {integer < 0 ? canopex::negate(magnitude) : magnitude};
  }
  static SteppedValue fromScaledInteger(std::uint64_t magnitude, int powerOfTwo) {
    return {canopex::fromScaledInteger(magnitude, powerOfTwo)};
  }
};

inline Extended toExtended(SteppedValue stepped) { return stepped.value; }

inline SteppedValue add(SteppedValue a, SteppedValue b) { return {add(a.value, b.value)}; }
inline SteppedValue multiply(SteppedValue a, SteppedValue b) { return {multiply(a.value, b.value)}; }
inline SteppedValue divide(SteppedValue a, SteppedValue b) { return {divide(a.value, b.value)}; }
inline SteppedValue squareRoot(SteppedValue a) { return {squareRoot(a.value)}; }
inline SteppedValue negate(SteppedValue a) { return {negate(a.value)}; }
inline bool compareLess(SteppedValue a, SteppedValue b) { return compareLess(a.value, b.value); }

}  // namespace canopex
