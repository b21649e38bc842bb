#pragma once
// Reduction of a sine argument by pi/4, with pi/4 rounded to a 64-bit significand.
// The remainder is found exactly in integer arithmetic on the significand, so the
// reduction adds no rounding of its own and is the same for either arithmetic.
#include <cstdint>

#include "arithmetic/extended.h"

namespace canopex::arithmetic {

// pi/4 rounded to nearest at 64 bits: quarterPiSignificand * 2^-64.
inline constexpr std::uint64_t quarterPiSignificand = 0xC90FDAA22168C235;

struct ReducedArgument {
  // The remainder of the division by pi/4 for an even octant, pi/4 minus that
  // remainder for an odd one; in [0, pi/4].
  Extended angle;
  // The quotient modulo 8.
  unsigned octant = 0;
};

// magnitude: finite, not negative, at most 2^31.
ReducedArgument reduceByQuarterPi(Extended magnitude);

}  // namespace canopex::arithmetic
