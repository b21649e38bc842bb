/*
 * Turns terminal signals into bytes on a pipe. The handlers call the two hooks where needed and
 * write to the pipe, whose read end signalWakeFd gives to whoever waits for keys; a resize also
 * sets a flag that takeResizeNotice clears. Installing stores the hooks and opens the pipe before
 * any handler is in place, and saves the earlier actions. Call removeTerminalSignals before
 * installing again, or the saved actions would be these handlers.
 */
#include "system/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace canopex {
namespace {

TerminalSignalHooks hooks{};
std::atomic<bool> resized{false};
int wakePipe[2] = {-1, -1};

// The signals that end the program are system/ending_signals'.
constexpr int otherSignals[] = {SIGINT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int signalLimit = 65;

struct sigaction previous[signalLimit];
bool installed[signalLimit] = {};

void leaveWord(char notice) noexcept {
  if (wakePipe[1] < 0) return;
  // The pipe does not block: when it is full the byte is dropped, and the unread ones still wake
  // the reader. The interrupted code must find its errno unchanged.
  const int saved = errno;
  [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &notice, 1);
  errno = saved;
}

void onStop(int) {
  const int saved = errno;
  if (hooks.suspend != nullptr) hooks.suspend();
  ::signal(SIGTSTP, SIG_DFL);
  // SIGTSTP is blocked while its handler runs, so the raised signal stays pending until it is
  // unblocked, with the default action back in place by then.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the stop happens here
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  struct sigaction again {};
  again.sa_handler = onStop;
  sigemptyset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &again, nullptr);
  // SIGCONT's handler may have called this already, so resume must bear two calls in a row.
  if (hooks.resume != nullptr) hooks.resume();
  leaveWord(redrawNotice);
  errno = saved;
}

void onContinue(int) {
  if (hooks.resume != nullptr) hooks.resume();
  leaveWord(redrawNotice);
}

void onBreak(int) { leaveWord(breakNotice); }

void onResize(int) {
  // Set before the byte goes out, so that a reader woken by it finds the flag.
  resized.store(true);
  leaveWord(redrawNotice);
}

enum class Over { DefaultOnly, Anything };

void install(int signal, void (*handler)(int), int flags, Over over) {
  struct sigaction old {};
  if (sigaction(signal, nullptr, &old) != 0) return;
  // sa_handler is meaningful only while SA_SIGINFO is clear.
  const bool isDefault = (old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler == SIG_DFL;
  if (over == Over::DefaultOnly && !isDefault) return;  // ignored, or someone else's
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  if (sigaction(signal, &action, &previous[signal]) == 0) installed[signal] = true;
}

void openWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (::pipe(wakePipe) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return;
  }
  for (int fd : wakePipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

}  // namespace

void installTerminalSignals(TerminalSignalHooks newHooks, bool breakIsKey) {
  hooks = newHooks;
  openWakePipe();
  // Without keys from the terminal SIGINT ends the run as the other ending
  // signals do (system/ending_signals).
  if (breakIsKey) install(SIGINT, onBreak, SA_RESTART, Over::Anything);
  install(SIGTSTP, onStop, SA_RESTART, Over::DefaultOnly);
  install(SIGCONT, onContinue, SA_RESTART, Over::Anything);
  install(SIGWINCH, onResize, SA_RESTART, Over::Anything);
}

void removeTerminalSignals() noexcept {
  for (int signal : otherSignals) {
    if (installed[signal]) sigaction(signal, &previous[signal], nullptr);
    installed[signal] = false;
  }
}

int signalWakeFd() {
  openWakePipe();
  return wakePipe[0];
}

// Several resizes between two calls give a single true.
bool takeResizeNotice() noexcept { return resized.exchange(false); }

}  // namespace canopex
