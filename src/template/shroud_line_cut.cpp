#include "template/shroud_line_cut.h"

#include <cstdio>
#include <string>

#include "program/sizing_model.h"
#include "template/plain_number.h"

namespace canopex::templates {

namespace {

// A length as a maker measures it: at most one decimal, none when whole.
std::string centimetres(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string text = buffer;
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

std::string metres(double centimetres) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f", centimetres / 100);
  return buffer;
}

}  // namespace

std::array<std::string, 2> shroudLinesToCut(arithmetic::Single diameter, int gores,
                                            double allowanceCm) {
  const program::ShroudLines lines = program::shroudLineRange(diameter);
  // The report's lengths as it shows them, in whole centimetres.
  const std::string shortest = plainNumber(lines.shortest), longest = plainNumber(lines.longest);
  const double from = std::stod(shortest) + allowanceCm, to = std::stod(longest) + allowanceCm;
  return {"Shroud lines: cut " + std::to_string(gores) + ", each " + centimetres(from) + " - " +
              centimetres(to) + " cm",
          "(" + shortest + " - " + longest + " + " + centimetres(allowanceCm) +
              " for the knots), " + metres(gores * from) + " - " + metres(gores * to) +
              " m in all"};
}

}  // namespace canopex::templates
