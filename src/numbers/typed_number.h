#pragma once
// Converting a typed answer to one Single: decimal numbers with an optional
// exponent and type suffix, and the &H / &O forms. A pure function: the line is
// either accepted with its value or refused with the message to show before
// "Redo from start".
#include <string_view>

#include "arithmetic/single.h"

namespace canopex::numbers {

enum class InputRefusal {
  None,          // accepted
  RedoOnly,      // "Redo from start" alone
  Overflow,      // "Overflow", then "Redo from start"
  TypeMismatch,  // "Type mismatch", then "Redo from start"
};

struct TypedNumber {
  InputRefusal refusal = InputRefusal::None;
  arithmetic::Single value;  // meaningful only when refusal is None
};

TypedNumber convertTypedLine(std::string_view line);

}  // namespace canopex::numbers
