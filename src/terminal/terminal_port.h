#pragma once
// The terminal as the display sees it: somewhere to send bytes, a size, and
// word of a resize. Writing never fails the caller: bytes the terminal cannot
// take (it hung up) are dropped.
#include <cstddef>

namespace canopex::terminal {

struct TerminalSize {
  int rows = 25;
  int columns = 80;
};

class TerminalPort {
 public:
  virtual ~TerminalPort() = default;
  // The bytes after those written before; they may reach the terminal after
  // the call has returned.
  virtual void write(const char* bytes, std::size_t size) noexcept = 0;
  // The bytes once everything written before has reached the terminal (or a
  // while has passed: a terminal that takes nothing holds up no ending).
  // Safe to call from a signal handler.
  virtual void writeWhenDrained(const char* bytes, std::size_t size) noexcept { write(bytes, size); }
  virtual TerminalSize size() = 0;
  // True once after each change of the terminal's size.
  virtual bool resizedSinceAsked() = 0;
};

}  // namespace canopex::terminal
