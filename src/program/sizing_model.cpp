/*
 * Converts a weight and a rate of descent into a canopy diameter, a diameter back into the weight
 * it carries, and a diameter into shroud line lengths. Both canopy formulas take their constant
 * from loading, so they undo each other up to rounding. Nothing is kept between calls, and
 * arguments go into the arithmetic unchecked.
 */
#include "program/sizing_model.h"

#include "arithmetic/extended.h"
#include "arithmetic/formula.h"
#include "program/formula_constants.h"

namespace canopex::program {

namespace {

constexpr arithmetic::Single shortFactor = arithmetic::singleFromBits(0x3F8CCCCD);  // 1.1
constexpr arithmetic::Single longFactor = arithmetic::singleFromBits(0x3FB33333);   // 1.4

}  // namespace

arithmetic::Single loading(DescentRate rate) {
  switch (rate) {
    case DescentRate::Slow:
      return arithmetic::singleFromBits(0x3D82BE8C);  // 0.06384
    case DescentRate::Medium:
      return arithmetic::singleFromBits(0x3DA32F45);  // 0.07968
    case DescentRate::Fast:
      // Fast takes the return after the switch, which also gives a result to a value outside the
      // enumerators.
      break;
  }
  return arithmetic::singleFromBits(0x3DC4BB1B);  // 0.09606
}

arithmetic::Single diameterForWeight(arithmetic::Single weight, DescentRate rate) {
  return arithmetic::storeSingle(arithmetic::evaluateFormula([&](auto f) {
    const auto radius =
        arithmetic::squareRoot(arithmetic::divide(f.load(weight), f.load(loading(rate))));
    return arithmetic::multiply(radius, f.load(two));
  }));
}

arithmetic::Single weightForDiameter(arithmetic::Single diameter, DescentRate rate) {
  return arithmetic::storeSingle(arithmetic::evaluateFormula([&](auto f) {
    // At Medium a diameter of 100 gives 100 * 100 * 0.07968 / 4, about 199.2; diameterForWeight
    // turns that back into 2 * sqrt(2500) = 100.
    const auto squared = arithmetic::multiply(f.load(diameter), f.load(diameter));
    return arithmetic::divide(arithmetic::multiply(squared, f.load(loading(rate))), f.load(four));
  }));
}

arithmetic::Single shortestShroudLine(arithmetic::Single diameter) {
  return arithmetic::storeSingle(
      arithmetic::multiply(arithmetic::load(diameter), arithmetic::load(shortFactor)));
}

arithmetic::Single longestShroudLine(arithmetic::Single diameter) {
  return arithmetic::storeSingle(
      arithmetic::multiply(arithmetic::load(diameter), arithmetic::load(longFactor)));
}

ShroudLines shroudLineRange(arithmetic::Single diameter) {
  const arithmetic::Single shortest = shortestShroudLine(diameter);
  return {shortest, longestShroudLine(diameter)};
}

}  // namespace canopex::program
