#pragma once
// The terminal's line settings for the run: keys arrive one by one, unechoed,
// and Ctrl+C, Ctrl+S, Ctrl+Z arrive as keys; output goes out as it is sent
// (no CR added to a line feed: the display positions the cursor itself, and a
// terminal takes plain bytes in large blocks). The settings found at the start
// are put back at the end; restore() is safe in a signal handler.
#include <termios.h>

#include <atomic>

namespace canopex::system {

class TtyMode {
 public:
  // Remembers the settings of the terminal on fd; nothing happens later when
  // fd is not a terminal.
  explicit TtyMode(int fd);

  // Keys as typed: no echo, no line editing, no signals or flow control from keys.
  void enterRaw() noexcept;
  // No echo and no line editing; the keys' signals stay (input comes from elsewhere).
  void enterQuiet() noexcept;
  // The mode entered last, again (after the process was stopped).
  void reapply() noexcept;
  void restore() noexcept;

 private:
  void apply(const termios& settings) noexcept;

  int fd_;
  bool isTerminal_ = false;
  termios original_{};
  termios active_{};
  std::atomic<bool> changed_{false};
};

}  // namespace canopex::system
