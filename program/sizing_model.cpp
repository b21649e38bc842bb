/*
 * Converts between weight and diameter at a chosen descent rate and gives the shroud line range,
 * 1.1 to 1.4 times the diameter. Both conversions rest on weight = loading * (diameter / 2)^2.
 * Each result is worked out in Extended and goes to Single once, in storeSingle.
 */
#include "program/sizing_model.h"

#include "arithmetic/extended.h"

namespace canopex {

namespace {

constexpr Single two = singleFromBits(0x40000000);
constexpr Single four = singleFromBits(0x40800000);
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
      // Leaves for the return after the switch, so a value outside the enum also gets this
      // loading.
      break;
  }
  return singleFromBits(0x3DC4BB1B);  // 0.09606
}

// Weight 7.968 at the medium rate: 7.968 / 0.07968 = 100, root 10, diameter 20.
Single diameterForWeight(Single weight, DescentRate rate) {
  const Extended radius = squareRoot(divide(load(weight), load(loading(rate))));
  return storeSingle(multiply(radius, load(two)));
}

Single weightForDiameter(Single diameter, DescentRate rate) {
  const Extended squared = multiply(load(diameter), load(diameter));
  return storeSingle(divide(multiply(squared, load(loading(rate))), load(four)));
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
