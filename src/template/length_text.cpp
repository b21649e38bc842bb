/*
 * Formats a number with up to ten significant digits, dropping trailing zeros.
 */
#include "template/length_text.h"

#include <cstdio>

namespace canopex::templates {

std::string lengthText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

}  // namespace canopex::templates
