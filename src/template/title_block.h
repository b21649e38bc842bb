#pragma once
// The title block of the template: what the gore is for, how many to cut and
// the shroud lines to go with them, with the numbers in plain form; and the two
// short lines by which every page says what it belongs to.
#include <array>
#include <string>
#include <vector>

#include "program/canopy_data.h"
#include "template/geometry/cut_line.h"

namespace canopex {

std::vector<std::string> titleBlockLines(const CanopyData& run, int gores,
                                         const Allowances& allowances, double ventCm,
                                         double lineAllowanceCm);

// "Canopy 80 cm, 6 gores" and "seam 5 mm, hem 10 mm, no vent".
std::array<std::string, 2> identityLines(const CanopyData& run, int gores,
                                         const Allowances& allowances, double ventCm);

}  // namespace canopex
