/*
 * Splits a print template one step at a time; passing a step's resume back as the next position
 * walks the whole text.
 */
#include "numbers/template_scan.h"

namespace canopex::numbers {

namespace {

bool isFieldStart(std::string_view text, std::size_t at) {
  if (text[at] == '#') return true;
  return text[at] == '.' && at + 1 < text.size() && text[at + 1] == '#';
}

int countHashes(std::string_view text, std::size_t& at) {
  int count = 0;
  while (at < text.size() && text[at] == '#') {
    ++count;
    ++at;
  }
  return count;
}

}  // namespace

TemplateStep scanTemplate(std::string_view templateText, std::size_t position) {
  std::size_t at = position;
  while (at < templateText.size() && !isFieldStart(templateText, at)) ++at;
  TemplateStep step;
  step.literal = templateText.substr(position, at - position);
  // With no field left, resume stays 0, so field must be tested before scanning on, or the scan
  // starts over.
  if (at == templateText.size()) return step;

  NumericField field;
  field.integerPlaces = countHashes(templateText, at);
  // The point belongs to the field even without "#" after it: "##." gives two integer places, no
  // decimals.
  if (at < templateText.size() && templateText[at] == '.') {
    field.hasPoint = true;
    ++at;
    field.decimalPlaces = countHashes(templateText, at);
  }
  step.field = field;
  step.resume = at;
  return step;
}

}  // namespace canopex::numbers
