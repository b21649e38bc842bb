#pragma once
// One digit field of a template ("###", "###.#", ".##") and the text a Single
// takes in it: blanks, sign, digits and point in the field's width, "%" and the
// whole number when it is too wide, "%" and an exponent when it is far too wide.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "arithmetic/single.h"

namespace canopex::numbers {

struct NumericField {
  int integerPlaces = 0;  // "#" before the point
  bool hasPoint = false;
  int decimalPlaces = 0;  // "#" after the point; 0 without a point
  friend constexpr bool operator==(NumericField, NumericField) = default;
};

// A field spans at most this many places, the point included.
constexpr int maximumFieldPlaces = 24;

constexpr bool withinMaximumPlaces(NumericField field) {
  return field.integerPlaces >= 0 && field.decimalPlaces >= 0 &&
         field.integerPlaces + field.decimalPlaces + (field.hasPoint ? 1 : 0) <= maximumFieldPlaces;
}

// The text of a field of at most maximumFieldPlaces places, held in place: the
// widest, "%", a sign, 24 places and four more integer digits, fits.
class NumericFieldText {
 public:
  std::string_view text() const { return {characters_.data(), length_}; }

  void push_back(char c) { characters_[length_++] = c; }
  void append(std::size_t count, char c) {
    for (std::size_t i = 0; i < count; ++i) push_back(c);
  }

 private:
  std::array<char, 40> characters_{};
  std::size_t length_ = 0;
};

std::string formatNumericField(NumericField field, arithmetic::Single value);
// The same text without allocation, for a field within maximumFieldPlaces.
NumericFieldText formatNumericFieldText(NumericField field, arithmetic::Single value);

}  // namespace canopex::numbers
