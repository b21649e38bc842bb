#pragma once
// The values the operations give without computing: zeros, infinities, and the
// NaNs of invalid operations and of NaN operands, as the 80-bit unit gives them
// with every exception masked.
#include "arithmetic/extended.h"
#include "arithmetic/soft/unpacked.h"

namespace canopex::arithmetic::soft {

inline Extended zero(bool negative) { return {0, signOf(negative)}; }

inline Extended infinity(bool negative) {
  return {integerBit, static_cast<std::uint16_t>(signOf(negative) | exponentMask)};
}

// The NaN of an invalid operation: negative, quiet, no payload.
inline Extended defaultNaN() {
  return {integerBit | quietBit, static_cast<std::uint16_t>(signBit | exponentMask)};
}

// The result when an operand is a NaN or unsupported.
Extended nanOperandResult(Extended a, const Unpacked& unpackedA);
Extended nanOperandResult(Extended a, const Unpacked& unpackedA, Extended b,
                          const Unpacked& unpackedB);

}  // namespace canopex::arithmetic::soft
