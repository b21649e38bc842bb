#pragma once
// The terminal the program runs in: its screen (standard output, or the
// controlling terminal when standard output is redirected) and its keyboard
// (standard input, when that is the terminal). Taking it over puts it in raw
// mode and installs the signal handlers that give it back at any ending;
// handing it back restores the settings found at the start and leaves the
// text on the screen. The sequences come from the terminal's description for
// TERM (an ANSI terminal's when it has none, with a warning on standard error
// once the terminal is handed back).
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/keys/key_source.h"
#include "console/screen/display.h"
#include "system/terminal/fd_terminal_port.h"
#include "terminal/terminal_display.h"
#include "system/terminal/terminal_key_source.h"
#include "system/terminal/tty_mode.h"

namespace canopex::system {

// The terminal cannot show the screen (it cannot position the cursor); what()
// says so in one line. Nothing has been sent to it.
class TerminalUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Terminal {
 public:
  // The terminal to show the screen on, or nullptr when there is none (the
  // screen is then kept in memory only). Keys are read from standard input
  // when inputIsConsole. `term` is TERM's value (nullptr when unset). Throws
  // TerminalUnusable.
  static std::unique_ptr<Terminal> open(bool inputIsConsole, bool outputIsConsole, const char* term);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  console::Display& display() { return display_; }
  // Only when input is the console.
  console::KeySource& keys();
  bool hasKeys() const { return keys_ != nullptr; }
  // What a wait for the printer watches for the break key; null without keys.
  BreakWatch* breakWatch() { return keys_.get(); }
  // Returns once every byte sent to the screen so far has gone.
  void drainScreen() noexcept { port_.drain(); }

  // Raw mode, the signal handlers; the first present clears the screen.
  void takeOver();
  // Everything back as it was found, once every byte for the screen has
  // gone; the text stays. Idempotent.
  void handBack() noexcept;
  // The terminal taken over, if any, handed back: for std::atexit (main
  // registers it), so that an exit from anywhere leaves the terminal as found.
  static void handBackActive() noexcept;

 private:
  Terminal(int screenFd, bool ownsScreenFd, bool inputIsConsole,
           terminal::TerminalSequences sequences, std::string warning);
  bool waitForResize();
  // In a signal handler the screen's bytes are waited for a while at most.
  void handBack(bool inSignalHandler) noexcept;
  static void handBackInSignalHandler() noexcept;
  static void suspendActive() noexcept;
  static void resumeActive() noexcept;

  int screenFd_;
  bool ownsScreenFd_;
  FdTerminalPort port_;
  terminal::TerminalDisplay display_;
  TtyMode tty_;
  std::unique_ptr<TerminalKeySource> keys_;
  std::atomic<bool> taken_{false};
  std::string warning_;  // shown once, after the hand-back
  std::atomic<bool> warned_{false};

  static std::atomic<Terminal*> active_;
};

}  // namespace canopex::system
