#include "program/sizing_model.h"

#include "arithmetic/extended.h"
#include "arithmetic/formula.h"
#include "program/formula_constants.h"

namespace canopex {

namespace {

constexpr Single shortFactor = singleFromBits(0x3F8CCCCD);  // 1.1
constexpr Single longFactor = singleFromBits(0x3FB33333);   // 1.4

}  // namespace

Single loading(DescentRate rate) {
  switch (rate) {
    case DescentRate::Slow:
      return singleFromBits(0x3D82BE8C);  // 0.06384
    case DescentRate::Medium:
      return singleFromBits(0x3DA32F45);  // 0.07968
    case DescentRate::Fast:
      break;
  }
  return singleFromBits(0x3DC4BB1B);  // 0.09606
}

Single diameterForWeight(Single weight, DescentRate rate) {
  return storeSingle(evaluateFormula([&](auto f) {
    const auto radius = squareRoot(divide(f.load(weight), f.load(loading(rate))));
    return multiply(radius, f.load(two));
  }));
}

Single weightForDiameter(Single diameter, DescentRate rate) {
  return storeSingle(evaluateFormula([&](auto f) {
    const auto squared = multiply(f.load(diameter), f.load(diameter));
    return divide(multiply(squared, f.load(loading(rate))), f.load(four));
  }));
}

Single shortestShroudLine(Single diameter) {
  return storeSingle(multiply(load(diameter), load(shortFactor)));
}

Single longestShroudLine(Single diameter) {
  return storeSingle(multiply(load(diameter), load(longFactor)));
}

ShroudLines shroudLineRange(Single diameter) {
  const Single shortest = shortestShroudLine(diameter);
  return {shortest, longestShroudLine(diameter)};
}

}  // namespace canopex
