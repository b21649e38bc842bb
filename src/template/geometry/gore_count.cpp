#include "template/geometry/gore_count.h"

#include <bit>
#include <cmath>

namespace canopex::templates {

std::optional<int> wholeGoreCount(arithmetic::Single gores) {
  // Every Single from 1 to maximumGores is held exactly in a double.
  const double value = std::bit_cast<float>(gores.bits);
  if (!(value >= 1 && value <= maximumGores) || std::floor(value) != value) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace canopex::templates
