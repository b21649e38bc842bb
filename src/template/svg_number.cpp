/*
 * Writes a number with exactly three decimals: 12.5 becomes "12.500".
 */
#include "template/svg_number.h"

#include <cstdio>

namespace canopex::templates {

std::string svgNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

}  // namespace canopex::templates
