/*
 * Finds an error number's text by a linear search of a small constant table, with one shared text
 * for every number not listed.
 */
#include "runtime/message_text.h"

#include <array>
#include <utility>

#include "runtime/run_time_error.h"

namespace canopex::runtime {

// The views cover string literals, so they outlive any caller and their data() ends in a null,
// which RunTimeError::what needs.
std::string_view messageText(std::uint16_t number) {
  static constexpr std::array<std::pair<std::uint16_t, std::string_view>, 11> texts{{
      {error::IllegalFunctionCall, "Illegal function call"},
      {error::Overflow, "Overflow"},
      {error::DivisionByZero, "Division by zero"},
      {error::TypeMismatch, "Type mismatch"},
      {error::DeviceTimeout, "Device timeout"},
      {error::DeviceFault, "Device fault"},
      {error::OutOfPaper, "Out of paper"},
      {error::DeviceIoError, "Device I/O error"},
      {error::InputPastEndOfFile, "Input past end of file"},
      {error::DeviceUnavailable, "Device unavailable"},
      {error::PermissionDenied, "Permission denied"},
  }};
  for (const auto& [n, text] : texts) {
    if (n == number) return text;
  }
  return "Unprintable error";
}

}  // namespace canopex::runtime
