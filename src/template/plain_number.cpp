#include "template/plain_number.h"

#include "numbers/numeric_field.h"

namespace canopex {

std::string plainNumber(Single value, int decimals) {
  // Twenty integer places: wider than any length, count or weight of a
  // template that is drawn at all.
  const NumericField field{20, decimals > 0, decimals};
  std::string text = formatNumericField(field, value);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

}  // namespace canopex
