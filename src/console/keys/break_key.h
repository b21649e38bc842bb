#pragma once
// Thrown by the line editor when Ctrl+C or Ctrl+Break is pressed: the run stops
// with "*Break*" behind the typed text.
#include <exception>

namespace canopex::console {

class BreakKeyPressed : public std::exception {
 public:
  const char* what() const noexcept override { return "break key"; }
};

}  // namespace canopex::console
