#pragma once
// A length in inches as a maker reads it off a ruler: to the nearest
// sixteenth, the fraction in its lowest terms ("3/8", "2 15/16", "10").
#include <string>

namespace canopex::templates {

inline constexpr double mmPerInch = 25.4;

std::string inchText(double mm);

// "seam 5 mm" or "seam 3/16 in": an allowance in the template's unit.
std::string allowanceText(double mm, bool inches);

}  // namespace canopex::templates
