#pragma once
// The signals that concern the terminal, beside those that end the program
// (system/ending_signals). SIGTSTP gives it back and stops,
// SIGCONT takes it again; SIGINT is the break key (a key event) while the keys
// come from the terminal; SIGWINCH notes a resize. Handlers leave word for the
// key source on a pipe so that a wait for a key wakes up.
namespace canopex {

struct TerminalSignalHooks {
  void (*suspend)() noexcept;   // given back before a stop
  void (*resume)() noexcept;    // taken again after it
};

// Installs the handlers. Signals the program's environment ignores stay
// ignored, and handlers already installed by others stay in place.
void installTerminalSignals(TerminalSignalHooks hooks, bool breakIsKey);
// Puts back what was there before.
void removeTerminalSignals() noexcept;

// Readable when a handler left word: one byte per event.
int signalWakeFd();
inline constexpr char breakNotice = 'B';
inline constexpr char redrawNotice = 'R';

// True once after each SIGWINCH.
bool takeResizeNotice() noexcept;

}  // namespace canopex
