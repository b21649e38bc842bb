/*
 * Turns a vent's diameter into the cut's distance from the base, or no edge for zero or less.
 */
#include "template/geometry/vent.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace canopex::templates {

TemplateResult<VentEdge> ventCut(arithmetic::Single diameter, double ventCm) {
  if (ventCm <= 0) return VentEdge{};
  const double d = std::bit_cast<float>(diameter.bits);
  // Negated so that a NaN is refused too.
  if (!(ventCm < d)) return Refusal{"the vent is as wide as the canopy or wider"};
  const auto x = static_cast<float>(d / 2 * std::acos(ventCm / d));
  return VentEdge{arithmetic::singleFromBits(std::bit_cast<std::uint32_t>(x))};
}

}  // namespace canopex::templates
