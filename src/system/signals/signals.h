#pragma once
// The program's signal handlers, all in one place: one registry of the
// dispositions found before ours, one wake-up pipe, one owner of SIGINT.
//
// The ending signals are those whose default action ends the process:
// SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
// SIGPROF, SIGXCPU, SIGPOLL, SIGPWR, SIGSTKFLT, the real-time signals, and the
// crashes (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP). SIGXFSZ
// is not one: the program ignores it, as it ignores SIGPIPE, so that a write
// past the file-size limit fails with EFBIG.
// While a hand-back is registered, each of them first runs every registered
// hand-back (each once), then puts back the disposition it found and raises
// the signal again, so the process ends as the signal asks. A signal the
// environment ignores stays ignored, and a handler found in place stays; for a
// crash, ours runs first and then passes the signal on to that handler.
//
// While the terminal is taken over, SIGTSTP gives it back and stops, SIGCONT
// takes it again (the one resume, after a stop or not), SIGWINCH notes a
// resize, and SIGINT is the break key when the keys come from the terminal
// (without them it stays an ending signal). Those handlers leave word on the
// wake-up pipe so that a wait for a key wakes up.
namespace canopex::system {

// Async-signal-safe: it runs inside a signal handler.
using EndingHandBack = void (*)() noexcept;

// Registers `handBack` (once, however often it is registered) and installs the
// handlers if they are not yet in place. At most four hand-backs at a time.
void handBackAtEveryEnding(EndingHandBack handBack);
// Unregisters it; with none left, the dispositions found before are put back.
// Safe inside a hand-back.
void stopHandingBackAt(EndingHandBack handBack) noexcept;

// The ending signals, for the tests: the real-time ones included.
int endingSignalCount();
int endingSignal(int index);

struct TerminalSignalHooks {
  void (*suspend)() noexcept;   // given back before a stop
  void (*resume)() noexcept;    // taken again after it
};

// Installs the terminal's handlers. A SIGTSTP the environment ignores or
// someone else handles stays so; SIGCONT and SIGWINCH are ours whatever was
// there, and so is SIGINT when `breakIsKey`.
void installTerminalSignals(TerminalSignalHooks hooks, bool breakIsKey);
// Puts back what was there before; SIGINT goes back to being an ending signal
// if a hand-back still wants it. Either order with stopHandingBackAt will do.
void removeTerminalSignals() noexcept;

// Readable when a handler left word: one byte per event.
int signalWakeFd();
inline constexpr char breakNotice = 'B';
inline constexpr char redrawNotice = 'R';

// True once after each SIGWINCH.
bool takeResizeNotice() noexcept;

}  // namespace canopex::system
