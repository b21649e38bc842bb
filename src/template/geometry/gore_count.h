#pragma once
// The number of gores as the template needs it: a canopy is sewn from whole
// gores, so a count with a fraction (6.5) gives no template, nor does one
// beyond `maximumGores`.
#include <optional>

#include "arithmetic/single.h"

namespace canopex::templates {

inline constexpr int maximumGores = 10'000;

// The count when the Single is a whole number from 1 to maximumGores.
std::optional<int> wholeGoreCount(arithmetic::Single gores);

}  // namespace canopex::templates
