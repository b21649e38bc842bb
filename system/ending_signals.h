#pragma once
// The signals whose default action ends the process: SIGTERM, SIGHUP, SIGINT,
// SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
// SIGPOLL, SIGPWR, SIGSTKFLT, the real-time signals, and the crashes (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP). While a hand-back is
// registered, each of them first runs every registered hand-back (each once),
// then puts back the disposition it found and raises the signal again, so the
// process ends as the signal asks. A signal the environment ignores stays
// ignored, and a handler found in place stays; for a crash, ours runs first and
// then passes the signal on to that handler.
namespace canopex {

// Async-signal-safe: it runs inside a signal handler.
using EndingHandBack = void (*)() noexcept;

// Registers `handBack` (once, however often it is registered) and installs the
// handlers if they are not yet in place. At most four hand-backs at a time.
void handBackAtEveryEnding(EndingHandBack handBack);
// Unregisters it; with none left, the dispositions found before are put back.
// Safe inside a hand-back.
void stopHandingBackAt(EndingHandBack handBack) noexcept;

// The signals, for the tests: the real-time ones included.
int endingSignalCount();
int endingSignal(int index);

}  // namespace canopex
