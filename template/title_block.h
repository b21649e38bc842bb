#pragma once
// The title block of the template: what the gore is for and how many to cut,
// with the numbers in the report's own fields.
#include <string>
#include <vector>

#include "program/canopy_data.h"
#include "template/geometry/cut_line.h"

namespace canopex {

std::vector<std::string> titleBlockLines(const CanopyData& run, const Allowances& allowances,
                                         double ventCm);

}  // namespace canopex
