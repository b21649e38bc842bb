// The sine, built the same way for either arithmetic: the argument is reduced by
// pi/4 exactly, and the octant chooses between the sine and the cosine of the
// reduced angle a and the sign. Both come from the tangent as a ratio p / q, with
//   sin a = p / sqrt(p^2 + q^2).
// p / q is the convergent of the continued fraction
//   tan a = a / (1 - a^2 / (3 - a^2 / (5 - ...)))
// that stops at 21: p = a P(a^2), q = Q(a^2) with whole-number coefficients, exact
// in Extended, and on [0, pi/4] p / q is within 2^-78 of the tangent.
//
// So that the roundings of the polynomials and the root only touch a small
// correction, the sine is taken as a (1 + D) with, for z = a^2, h = sqrt(z P^2 + Q^2)
// and P - Q = z E(z),
//   D = sin a / a - 1 = z (E (P + Q) - P^2) / (h (P + h)),
// and the cosine from the sine of the half angle b = a / 2:
//   cos a = 1 - 2 sin^2 b = 1 - a^2 / 2 - (a^2 / 2) D(b) (2 + D(b)),
// with a^2 split exactly into a rounded square and its rounding error.
#include <array>
#include <cstdint>

#include "arithmetic/extended.h"
#include "arithmetic/extended_format.h"
#include "arithmetic/quarter_pi_reduction.h"
#include "runtime/code_position.h"
#include "runtime/run_time_error.h"

namespace canopex {

namespace {

// Coefficients of a^2 from the highest power down.
constexpr std::array<std::int64_t, 6> numerator{-1, 2145, -675675, 64324260, -1964187225,
                                                13749310575};
constexpr std::array<std::int64_t, 6> denominator{-66, 45045, -7567560, 413513100,
                                                  -6547290750, 13749310575};
// (numerator - denominator) / a^2
constexpr std::array<std::int64_t, 5> difference{65, -42900, 6891885, -349188840, 4583103525};

Extended coefficient(std::int64_t value) {
  const Extended magnitude = fromInteger(static_cast<std::uint64_t>(value < 0 ? -value : value));
  return value < 0 ? negate(magnitude) : magnitude;
}

template <std::size_t N>
Extended polynomial(const std::array<std::int64_t, N>& coefficients, Extended z) {
  Extended sum = coefficient(coefficients[0]);
  for (std::size_t i = 1; i < coefficients.size(); ++i) {
    sum = add(multiply(sum, z), coefficient(coefficients[i]));
  }
  return sum;
}

Extended powerOfTwo(int exponent) { return fromScaledInteger(1, exponent); }

Extended subtract(Extended a, Extended b) { return add(a, negate(b)); }

// sin a / a - 1 for a in [0, pi/4], from z = a^2.
Extended sineCorrection(Extended z) {
  const Extended p = polynomial(numerator, z);
  const Extended q = polynomial(denominator, z);
  const Extended e = polynomial(difference, z);
  const Extended pSquared = multiply(p, p);
  const Extended h = squareRoot(add(multiply(z, pSquared), multiply(q, q)));
  const Extended top = multiply(z, subtract(multiply(e, add(p, q)), pSquared));
  return divide(top, multiply(h, add(p, h)));
}

Extended sine(Extended a) {
  const Extended z = multiply(a, a);
  return add(a, multiply(a, sineCorrection(z)));
}

Extended cosine(Extended a) {
  // a^2 = square + error exactly: a is split into halves of 32 bits whose
  // products are exact.
  const Extended square = multiply(a, a);
  const Extended spread = multiply(a, add(powerOfTwo(32), powerOfTwo(0)));
  const Extended high = subtract(spread, subtract(spread, a));
  const Extended low = subtract(a, high);
  const Extended error =
      add(add(subtract(multiply(high, high), square), multiply(multiply(high, low), powerOfTwo(1))),
          multiply(low, low));
  const Extended halfSquare = multiply(square, powerOfTwo(-1));
  // 1 - halfSquare = lead + rest exactly, as halfSquare is below 1.
  const Extended lead = subtract(powerOfTwo(0), halfSquare);
  const Extended rest = subtract(subtract(powerOfTwo(0), lead), halfSquare);
  const Extended d = sineCorrection(multiply(square, powerOfTwo(-2)));
  const Extended tail = multiply(halfSquare, multiply(d, add(powerOfTwo(1), d)));
  return add(lead, subtract(subtract(rest, multiply(error, powerOfTwo(-1))), tail));
}

}  // namespace

Extended sineOf(Extended x) {
  stepOperation();
  if (isZero(x)) return x;
  if (isNaN(x) || isInfinite(x)) raiseRunTimeError(error::IllegalFunctionCall);
  const Extended magnitude = isNegative(x) ? negate(x) : x;
  if (compareLess(powerOfTwo(31), magnitude)) raiseRunTimeError(error::IllegalFunctionCall);
  // Below 2^-32 the sine rounds to the argument itself.
  if (biasedExponent(magnitude) < exponentBias - 32) return x;

  const ReducedArgument reduced = reduceByQuarterPi(magnitude);
  // Octants 1, 2, 5 and 6 take the cosine; the lower half turn is positive.
  const bool useCosine = ((reduced.octant + 1) & 2) != 0;
  const Extended value = useCosine ? cosine(reduced.angle) : sine(reduced.angle);
  const bool negative = (reduced.octant >= 4) != isNegative(x);
  return negative ? negate(value) : value;
}

}  // namespace canopex
