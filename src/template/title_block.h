#pragma once
// The title block of the template: what the gore is for, how many to cut and
// the shroud lines to go with them, with the numbers in plain form; and the two
// short lines by which every page says what it belongs to.
#include <array>
#include <string>
#include <vector>

#include "program/canopy_data.h"
#include "template/geometry/cut_line.h"

namespace canopex::templates {

std::vector<std::string> titleBlockLines(const program::CanopyData& run, int gores,
                                         const Allowances& allowances, double ventCm,
                                         double lineAllowanceCm, bool inches = false);

// "Canopy 80 cm, 6 gores" and "seam 5 mm, hem 10 mm, no vent" (with
// `inches`, "seam 3/16 in, hem 3/8 in, vent 4 in").
std::array<std::string, 2> identityLines(const program::CanopyData& run, int gores,
                                         const Allowances& allowances, double ventCm,
                                         bool inches = false);

}  // namespace canopex::templates
