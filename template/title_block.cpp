/*
 * Composes six lines of text from one canopy run. Diameter, gores, line lengths and weights pass
 * through fixed-width fields and lose their padding, while seam, hem and vent go through
 * lengthText. Line lengths and weights are worked out here from the diameter, so they cannot
 * disagree with it.
 */
#include "template/title_block.h"

#include "numbers/numeric_field.h"
#include "program/sizing_model.h"
#include "template/length_text.h"

namespace canopex {

namespace {

// The text of a field without the blanks that pad it.
std::string shown(NumericField field, Single value) {
  const std::string text = formatNumericField(field, value);
  // Blanks are cut from the front only; a text of nothing but blanks is returned whole.
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

// The first number is the integer places, so 999 cm, 99 gores and 9999 g are the largest values
// that fit; the other two ask for no point and no decimals.
constexpr NumericField threePlaces{3, false, 0};
constexpr NumericField twoPlaces{2, false, 0};
constexpr NumericField fourPlaces{4, false, 0};

}  // namespace

std::vector<std::string> titleBlockLines(const CanopyData& run, const Allowances& allowances,
                                         double ventCm) {
  const ShroudLines shrouds = shroudLineRange(run.diameter);
  // Made once and used twice, so the gores in the diameter line and the number to cut agree.
  const std::string gores = shown(twoPlaces, run.gores);
  return {
      "CANOPEX - one gore at full size",
      "Diameter " + shown(threePlaces, run.diameter) + " cm, " + gores + " gores",
      "Shroud lines " + shown(threePlaces, shrouds.shortest) + " - " +
          shown(threePlaces, shrouds.longest) + " cm",
      "Carries " + shown(fourPlaces, weightForDiameter(run.diameter, DescentRate::Slow)) +
          " g slow, " + shown(fourPlaces, weightForDiameter(run.diameter, DescentRate::Medium)) +
          " g medium, " + shown(fourPlaces, weightForDiameter(run.diameter, DescentRate::Fast)) +
          " g fast",
      "Seam " + lengthText(allowances.seamMm) + " mm, hem " + lengthText(allowances.hemMm) +
          " mm, " + (ventCm > 0 ? "vent " + lengthText(ventCm) + " cm" : "no vent"),
      "Cut " + gores,
  };
}

}  // namespace canopex
