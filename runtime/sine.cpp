// The sine, built the same way for either arithmetic: the argument is reduced by
// pi/4 exactly, the octant chooses between the sine and the cosine of the reduced
// angle a and the sign, and both come from the tangent of a as a ratio p / q:
//   sin a = p / sqrt(p^2 + q^2),  cos a = q / sqrt(p^2 + q^2).
// p / q is the convergent of the continued fraction
//   tan a = a / (1 - a^2 / (3 - a^2 / (5 - ...)))
// that stops at 21: p = a P(a^2), q = Q(a^2) with whole-number coefficients, exact
// in Extended, and on [0, pi/4] p / q is within 2^-78 of the tangent.
// With z = a^2 and h = sqrt(z P^2 + Q^2), sin a = a P / h and cos a = Q / h. Each is
// taken as its leading term (a, or 1) plus a small correction, so that the roundings
// of the polynomials and the root only touch the correction:
//   sin a = a + a z (E (P + Q) - P^2) / (h (P + h)),  with P - Q = z E(z),
//   cos a = 1 - z P^2 / (h (Q + h)).
#include <array>
#include <cstdint>

#include "runtime/code_position.h"
#include "runtime/extended.h"
#include "runtime/quarter_pi_reduction.h"
#include "runtime/rounding.h"
#include "runtime/run_time_error.h"

namespace canopex {

namespace {

constexpr int extendedBias = 16383;

// Coefficients of a^2 from the highest power down.
constexpr std::array<std::int64_t, 6> numerator{-1, 2145, -675675, 64324260, -1964187225,
                                                13749310575};
constexpr std::array<std::int64_t, 6> denominator{-66, 45045, -7567560, 413513100,
                                                  -6547290750, 13749310575};
// (numerator - denominator) / z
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

int biasedExponent(Extended value) { return value.signExponent & 0x7FFF; }

}  // namespace

Extended sineOf(Extended x) {
  stepOperation();
  if (isZero(x)) return x;
  if (isNaN(x) || isInfinite(x)) raiseRunTimeError(error::IllegalFunctionCall);
  const Extended magnitude = isNegative(x) ? negate(x) : x;
  const Extended limit{std::uint64_t{1} << 63, extendedBias + 31};  // 2^31
  if (compareLess(limit, magnitude)) raiseRunTimeError(error::IllegalFunctionCall);
  // Below 2^-32 the sine rounds to the argument itself.
  if (biasedExponent(magnitude) < extendedBias - 32) return x;

  const ReducedArgument reduced = reduceByQuarterPi(magnitude);
  const Extended a = reduced.angle;
  const Extended z = multiply(a, a);
  const Extended p = polynomial(numerator, z);
  const Extended q = polynomial(denominator, z);
  const Extended pSquared = multiply(p, p);
  const Extended h = squareRoot(add(multiply(z, pSquared), multiply(q, q)));
  // Octants 1, 2, 5 and 6 take the cosine; the lower half turn is positive.
  const bool cosine = ((reduced.octant + 1) & 2) != 0;
  Extended value;
  if (cosine) {
    const Extended correction = divide(multiply(z, pSquared), multiply(h, add(q, h)));
    value = add(fromInteger(1), negate(correction));
  } else {
    const Extended e = polynomial(difference, z);
    const Extended numeratorOfCorrection =
        multiply(z, add(multiply(e, add(p, q)), negate(pSquared)));
    const Extended correction = divide(numeratorOfCorrection, multiply(h, add(p, h)));
    value = add(a, multiply(a, correction));
  }
  const bool negative = (reduced.octant >= 4) != isNegative(x);
  return negative ? negate(value) : value;
}

}  // namespace canopex
