#pragma once
// A number of the pattern's text in plain form: the report's own digits and
// rounding, in a field wide enough that no overflow mark ("%") is ever shown.
#include <string>

#include "arithmetic/single.h"

namespace canopex::templates {

// `decimals` places after the point (none: no point); no blanks before it.
std::string plainNumber(arithmetic::Single value, int decimals = 0);

}  // namespace canopex::templates
