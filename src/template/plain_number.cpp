#include "template/plain_number.h"

#include "numbers/numeric_field.h"

namespace canopex::templates {

std::string plainNumber(arithmetic::Single value, int decimals) {
  // Twenty integer places: wider than any length, count or weight of a
  // template that is drawn at all.
  const numbers::NumericField field{20, decimals > 0, decimals};
  std::string text = numbers::formatNumericField(field, value);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

}  // namespace canopex::templates
