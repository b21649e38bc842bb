#pragma once
// Numbered run-time errors. A failing operation calls raiseRunTimeError, which
// throws RunTimeError with its number; the program's run (program/program.cpp)
// catches it, locates it at the position of the statement it ends and hands it
// to the error trap or the fatal report.
#include <cstdint>
#include <exception>

#include "runtime/code_position.h"

namespace canopex::runtime {

namespace error {
inline constexpr std::uint16_t IllegalFunctionCall = 5;
inline constexpr std::uint16_t Overflow = 6;
inline constexpr std::uint16_t DivisionByZero = 11;
inline constexpr std::uint16_t TypeMismatch = 13;
inline constexpr std::uint16_t DeviceTimeout = 24;
inline constexpr std::uint16_t DeviceFault = 25;
inline constexpr std::uint16_t OutOfPaper = 27;
inline constexpr std::uint16_t DeviceIoError = 57;
inline constexpr std::uint16_t InputPastEndOfFile = 62;
inline constexpr std::uint16_t DeviceUnavailable = 68;
inline constexpr std::uint16_t PermissionDenied = 70;
}  // namespace error

class RunTimeError : public std::exception {
 public:
  // Not yet located: at position 0000:0000 of line 0.
  explicit RunTimeError(std::uint16_t number) : number_(number) {}
  RunTimeError(std::uint16_t number, CodePosition position, LineNumber line)
      : number_(number), position_(position), line_(line) {}
  std::uint16_t number() const { return number_; }
  CodePosition position() const { return position_; }
  LineNumber line() const { return line_; }
  const char* what() const noexcept override;

 private:
  std::uint16_t number_;
  CodePosition position_;
  LineNumber line_ = 0;
};

// Never returns: throws the RunTimeError, to be located by the run.
[[noreturn]] void raiseRunTimeError(std::uint16_t number);

// The error at the position where the run stands, with the line of that position.
RunTimeError locatedAt(const RunTimeError& error, CodePosition position);

}  // namespace canopex::runtime
