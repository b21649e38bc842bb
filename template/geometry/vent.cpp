/*
 * Places a vent's edge by arc length on a circle of the given diameter.
 */
#include "template/geometry/vent.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace canopex {

VentCut ventCut(Single diameter, double ventCm) {
  VentCut cut;
  if (ventCm <= 0) return cut;
  const double d = std::bit_cast<float>(diameter.bits);
  // Negated so that NaN counts as too wide.
  if (!(ventCm < d)) {
    cut.tooWide = true;
    return cut;
  }
  // Diameter 100 and vent 50 give 50 * acos(0.5), about 52.36.
  const auto x = static_cast<float>(d / 2 * std::acos(ventCm / d));
  cut.edge = singleFromBits(std::bit_cast<std::uint32_t>(x));
  return cut;
}

}  // namespace canopex
