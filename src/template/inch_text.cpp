/*
 * Writes lengths in millimetres as label text, in inches to the nearest sixteenth or in
 * millimetres.
 */
#include "template/inch_text.h"

#include <cmath>

#include "template/length_text.h"

namespace canopex::templates {

std::string inchText(double mm) {
  const long sixteenths = std::lround(mm / mmPerInch * 16);
  const long whole = sixteenths / 16;
  long top = sixteenths % 16, bottom = 16;
  // 10 mm rounds to 6 sixteenths, halved once to 3/8. A zero top would halve for ever, so it is
  // excluded.
  while (top != 0 && top % 2 == 0) {
    top /= 2;
    bottom /= 2;
  }
  if (top == 0) return std::to_string(whole);
  const std::string fraction = std::to_string(top) + "/" + std::to_string(bottom);
  return whole == 0 ? fraction : std::to_string(whole) + " " + fraction;
}

std::string allowanceText(double mm, bool inches) {
  return inches ? inchText(mm) + " in" : lengthText(mm) + " mm";
}

}  // namespace canopex::templates
