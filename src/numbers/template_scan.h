#pragma once
// Reading a print template from a position: the literal text up to the next digit
// field, and that field. A run of "#" is a field, with a point and the "#" after
// it when a "." follows; a "." directly before a "#" starts a field with no
// integer places. Every other byte is literal text.
#include <cstddef>
#include <optional>
#include <string_view>

#include "numbers/numeric_field.h"

namespace canopex::numbers {

struct TemplateStep {
  std::string_view literal;           // the text to write before the field (or to the end)
  std::optional<NumericField> field;  // none when the template ended first
  std::size_t resume = 0;             // where the next scan starts: past the field, or 0 at the end
};

TemplateStep scanTemplate(std::string_view templateText, std::size_t position);

}  // namespace canopex::numbers
