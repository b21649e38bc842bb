#pragma once
// One digit field of a template ("###", "###.#", ".##") and the text a Single
// takes in it: blanks, sign, digits and point in the field's width, "%" and the
// whole number when it is too wide, "%" and an exponent when it is far too wide.
#include <string>

#include "arithmetic/single.h"

namespace canopex {

struct NumericField {
  int integerPlaces = 0;  // "#" before the point
  bool hasPoint = false;
  int decimalPlaces = 0;  // "#" after the point; 0 without a point
  friend constexpr bool operator==(NumericField, NumericField) = default;
};

// A field spans at most this many places, the point included.
constexpr int maximumFieldPlaces = 24;

std::string formatNumericField(NumericField field, Single value);

}  // namespace canopex
