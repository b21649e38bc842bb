#pragma once
// The sine, built the same way for every backend (Value: a ChainValue). The
// argument is reduced by pi/4 exactly, and the octant chooses between the sine
// and the cosine of the reduced angle a and the sign. Both come from the tangent as a
// ratio p / q, with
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

#include "arithmetic/detail/chain_value.h"
#include "arithmetic/detail/extended_format.h"
#include "arithmetic/detail/quarter_pi_reduction.h"
#include "arithmetic/extended.h"
#include "runtime/run_time_error.h"

namespace canopex::arithmetic::sine_chain {

// Coefficients of a^2 from the highest power down.
inline constexpr std::array<std::int64_t, 6> numerator{-1, 2145, -675675, 64324260, -1964187225,
                                                       13749310575};
inline constexpr std::array<std::int64_t, 6> denominator{-66, 45045, -7567560, 413513100,
                                                         -6547290750, 13749310575};
// (numerator - denominator) / a^2
inline constexpr std::array<std::int64_t, 5> difference{65, -42900, 6891885, -349188840,
                                                        4583103525};

// The coefficients as the backend's numbers, made once for each backend.
template <class Value, const auto& coefficients>
Value polynomial(Value z) {
  using Backend = typename Value::Backend;
  static const auto numbers = [] {
    std::array<typename Backend::Number, coefficients.size()> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
      table[i] = Backend::fromExtended(exactInteger(coefficients[i]));
    }
    return table;
  }();
  Value sum{numbers[0], z.chain};
  for (std::size_t i = 1; i < numbers.size(); ++i) {
    sum = add(multiply(sum, z), Value{numbers[i], z.chain});
  }
  return sum;
}

template <class Value>
Value powerOfTwo(Value like, int exponent) {
  return like.constant(exactly(1, exponent, false));
}

template <class Value>
Value subtract(Value a, Value b) {
  return add(a, negate(b));
}

// sin a / a - 1 for a in [0, pi/4], from z = a^2.
template <class Value>
Value sineCorrection(Value z) {
  const Value p = polynomial<Value, numerator>(z);
  const Value q = polynomial<Value, denominator>(z);
  const Value e = polynomial<Value, difference>(z);
  const Value pSquared = multiply(p, p);
  const Value h = squareRoot(add(multiply(z, pSquared), multiply(q, q)));
  const Value top = multiply(z, subtract(multiply(e, add(p, q)), pSquared));
  return divide(top, multiply(h, add(p, h)));
}

template <class Value>
Value sine(Value a) {
  const Value z = multiply(a, a);
  return add(a, multiply(a, sineCorrection(z)));
}

template <class Value>
Value cosine(Value a) {
  const auto two = [&](int exponent) { return powerOfTwo(a, exponent); };
  // a^2 = square + error exactly: a is split into halves of 32 bits whose
  // products are exact.
  const Value square = multiply(a, a);
  const Value spread = multiply(a, add(two(32), two(0)));
  const Value high = subtract(spread, subtract(spread, a));
  const Value low = subtract(a, high);
  const Value error =
      add(add(subtract(multiply(high, high), square), multiply(multiply(high, low), two(1))),
          multiply(low, low));
  const Value halfSquare = multiply(square, two(-1));
  // 1 - halfSquare = lead + rest exactly, as halfSquare is below 1.
  const Value lead = subtract(two(0), halfSquare);
  const Value rest = subtract(subtract(two(0), lead), halfSquare);
  const Value d = sineCorrection(multiply(square, two(-2)));
  const Value tail = multiply(halfSquare, multiply(d, add(two(1), d)));
  return add(lead, subtract(subtract(rest, multiply(error, two(-1))), tail));
}

}  // namespace canopex::arithmetic::sine_chain

namespace canopex::arithmetic {

// sineOf for every backend: one step of its own, then its operations.
template <class Backend>
ChainValue<Backend> sineOf(ChainValue<Backend> x) {
  using namespace sine_chain;
  x.step();
  const Extended argument = toExtended(x);
  if (isZero(argument)) return x;
  if (isNaN(argument) || isInfinite(argument)) {
    x.fault(runtime::error::IllegalFunctionCall);
    return x;
  }
  const Extended magnitude = isNegative(argument) ? negate(argument) : argument;
  if (compareLess(fromScaledInteger(1, 31), magnitude)) {
    x.fault(runtime::error::IllegalFunctionCall);
    return x;
  }
  // Below 2^-32 the sine rounds to the argument itself.
  if (biasedExponent(magnitude) < exponentBias - 32) return x;

  const ReducedArgument reduced = reduceByQuarterPi(magnitude);
  const ChainValue<Backend> angle = x.constant(reduced.angle);
  // Octants 1, 2, 5 and 6 take the cosine; the lower half turn is positive.
  const bool useCosine = ((reduced.octant + 1) & 2) != 0;
  const ChainValue<Backend> value = useCosine ? cosine(angle) : sine(angle);
  const bool negative = (reduced.octant >= 4) != isNegative(argument);
  return negative ? negate(value) : value;
}

}  // namespace canopex::arithmetic
