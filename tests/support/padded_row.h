#pragma once
// layer: runtime
// A screen row as the console holds it: the text, then blanks to 80 columns.
#include <string>

namespace canopex::testing_support {

inline std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

}  // namespace canopex::testing_support
