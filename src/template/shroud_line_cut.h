#pragma once
// The shroud lines to cut, for the title block: one a gore, each the report's
// length (shortest to longest) plus an allowance for the knots, and what they
// take together.
#include <array>
#include <string>

#include "arithmetic/single.h"

namespace canopex::templates {

inline constexpr double defaultLineAllowanceCm = 10;

// In two lines: "Shroud lines: cut 6, each 98 - 122 cm" and
// "(88 - 112 + 10 for the knots), 5.9 - 7.3 m in all".
std::array<std::string, 2> shroudLinesToCut(arithmetic::Single diameter, int gores,
                                            double allowanceCm);

}  // namespace canopex::templates
