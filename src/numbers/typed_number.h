#pragma once
// Converting a typed answer to one Single: decimal numbers with an optional
// exponent and type suffix, and the &H / &O forms. A pure function: the line is
// either accepted with its value or refused with the message to show before
// "Redo from start".
#include <string_view>

#include "arithmetic/single.h"

namespace canopex {

enum class Refusal {
  None,          // accepted
  RedoOnly,      // "Redo from start" alone
  Overflow,      // "Overflow", then "Redo from start"
  TypeMismatch,  // "Type mismatch", then "Redo from start"
};

struct TypedNumber {
  Refusal refusal = Refusal::None;
  Single value;  // meaningful only when refusal is None
};

TypedNumber convertTypedLine(std::string_view line);

}  // namespace canopex
