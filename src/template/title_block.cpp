/*
 * Words the template's title block and the two short identity lines. Both take their seam, hem and
 * vent text from one helper, so the pages and the block cannot disagree; the block only
 * capitalises it. Allowances come in millimetres, while the vent, the line allowance and the
 * diameter are in centimetres.
 */
#include "template/title_block.h"

#include <bit>
#include <cstdio>
#include <numbers>

#include "program/sizing_model.h"
#include "template/inch_text.h"
#include "template/length_text.h"
#include "template/plain_number.h"
#include "template/shroud_line_cut.h"

namespace canopex::templates {

namespace {

// A felled seam has a different allowance on each side, the right one being seamMm itself; any
// other seam needs one figure. The vent is multiplied by ten because inchText takes millimetres,
// and a vent of zero or less reads "no vent".
std::string allowancesText(const Allowances& allowances, double ventCm, bool inches) {
  const auto length = [&](double mm) { return allowanceText(mm, inches); };
  const std::string seams =
      allowances.felled() ? "seams " + length(allowances.leftSeam()) + " left, " +
                                length(allowances.seamMm) + " right"
                          : "seam " + length(allowances.seamMm);
  const std::string vent = inches ? inchText(ventCm * 10) + " in" : lengthText(ventCm) + " cm";
  return seams + ", hem " + length(allowances.hemMm) + ", " +
         (ventCm > 0 ? "vent " + vent : "no vent");
}

// Laid flat, the canopy is pi D / 2 across from edge to edge over the apex.
std::string flatWidth(arithmetic::Single diameter) {
  char text[48];
  // The diameter holds the bit pattern of a float, so it is reinterpreted, not converted as an
  // integer. For 80 cm: pi x 80 / 2 = 125.66, written "125.7".
  std::snprintf(text, sizeof text, "%.1f",
                std::numbers::pi * static_cast<double>(std::bit_cast<float>(diameter.bits)) / 2);
  return text;
}

}  // namespace

std::vector<std::string> titleBlockLines(const program::CanopyData& run, int gores,
                                         const Allowances& allowances, double ventCm,
                                         double lineAllowanceCm, bool inches) {
  const std::string diameter = plainNumber(run.diameter);
  const std::string count = std::to_string(gores);
  std::string seams = allowancesText(allowances, ventCm, inches);
  // The text begins with "seam" or "seams" in either case, so there is a first letter to replace.
  seams[0] = 'S';
  const auto shrouds = shroudLinesToCut(run.diameter, gores, lineAllowanceCm);
  // The order here is the order of the lines in the block, with the shroud lines' two texts side
  // by side.
  return {
      "CANOPEX - one gore at full size",
      "Diameter " + diameter + " cm, " + count + " gores",
      "(the inflated canopy's; laid flat " + flatWidth(run.diameter) + " cm across)",
      shrouds[0],
      shrouds[1],
      "Carries " +
          plainNumber(program::weightForDiameter(run.diameter, program::DescentRate::Slow)) +
          " g slow, " +
          plainNumber(program::weightForDiameter(run.diameter, program::DescentRate::Medium)) +
          " g medium, " +
          plainNumber(program::weightForDiameter(run.diameter, program::DescentRate::Fast)) +
          " g fast",
      seams,
      "Cut " + count,
  };
}

std::array<std::string, 2> identityLines(const program::CanopyData& run, int gores,
                                         const Allowances& allowances, double ventCm, bool inches) {
  // The same seam text as in the block, left in lower case.
  return {"Canopy " + plainNumber(run.diameter) + " cm, " + std::to_string(gores) + " gores",
          allowancesText(allowances, ventCm, inches)};
}

}  // namespace canopex::templates
