#include "system/signals/signals.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace canopex::system {
namespace {

// ---- The one registry: what each signal's disposition was before ours.

struct sigaction found[NSIG];
bool ours[NSIG] = {};  // one of our handlers is in place; found[] holds what it replaced

// Our handler on `signal`; the first one saves what was there. Async-signal-safe.
bool put(int signal, void (*handler)(int), int flags, bool blockAll) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  if (blockAll) {
    sigfillset(&action.sa_mask);
  } else {
    sigemptyset(&action.sa_mask);
  }
  action.sa_flags = flags;
  struct sigaction before {};
  if (sigaction(signal, &action, &before) != 0) return false;
  if (!ours[signal]) {
    found[signal] = before;
    ours[signal] = true;
  }
  return true;
}

// What was there before ours (found[] stays, for a handler that still needs it).
void putBack(int signal) noexcept {
  if (ours[signal]) sigaction(signal, &found[signal], nullptr);
  ours[signal] = false;
}

// The disposition as it was before any handler of ours.
bool disposition(int signal, struct sigaction& before) {
  if (ours[signal]) {
    before = found[signal];
    return true;
  }
  return sigaction(signal, nullptr, &before) == 0;
}

bool isDefault(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

bool isIgnored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// ---- The one wake-up pipe.

int wakePipe[2] = {-1, -1};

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

void leaveWord(char notice) noexcept {
  if (wakePipe[1] < 0) return;
  const int saved = errno;
  [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &notice, 1);
  errno = saved;
}

// ---- The ending signals.

constexpr int fixedSignals[] = {
    SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
    SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP,
};
constexpr int fixedCount = static_cast<int>(sizeof fixedSignals / sizeof fixedSignals[0]);

// Faults that no one recovers from: ours goes before a handler found in place
// (a crash reporter, a sanitizer). The others only replace the default action.
bool isCrash(int signal) {
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE ||
         signal == SIGABRT || signal == SIGSYS || signal == SIGTRAP;
}

std::array<std::atomic<EndingHandBack>, 4> handBacks{};
bool endingHeld[NSIG] = {};  // the ending handler is wanted on the signal

// ---- The terminal's signals.

TerminalSignalHooks hooks{};
std::atomic<bool> breakIsKey{false};
std::atomic<bool> resized{false};

void onEndingSignal(int signal);
void onBreak(int) { leaveWord(breakNotice); }

// The handler a signal has from the roles that want it: SIGINT is the break
// key while the keys come from the terminal, whether an ending wants it or not.
void settle(int signal) noexcept {
  if (signal == SIGINT && breakIsKey.load()) {
    put(SIGINT, onBreak, SA_RESTART, false);
  } else if (endingHeld[signal]) {
    // No other ending signal in the middle of a hand-back.
    if (!put(signal, onEndingSignal, SA_RESETHAND, true)) endingHeld[signal] = false;
  } else {
    putBack(signal);
  }
}

void releaseEndingSignals() noexcept {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!endingHeld[signal]) continue;
    endingHeld[signal] = false;
    settle(signal);
  }
}

void onEndingSignal(int signal) {
  for (auto& slot : handBacks) {
    // Taken out before it runs: a second signal does not run it again.
    if (EndingHandBack handBack = slot.exchange(nullptr)) handBack();
  }
  const struct sigaction before = found[signal];
  releaseEndingSignals();
  sigaction(signal, &before, nullptr);
  // Still blocked inside this handler: it goes to the old disposition once the
  // handler returns (and a fault recurs at the faulting instruction).
  ::raise(signal);
}

void holdForEnding(int signal) {
  struct sigaction before {};
  if (endingHeld[signal] || !disposition(signal, before)) return;
  if (isIgnored(before)) return;
  if (!isCrash(signal) && !isDefault(before)) return;
  endingHeld[signal] = true;
  settle(signal);
}

// ---- Whether a stop can stop us.

// The parent, group and session in /proc/PID/stat, and whether it is a zombie.
// Async-signal-safe.
bool readStat(const char* pid, pid_t& parent, pid_t& group, pid_t& session, bool& zombie) noexcept {
  char path[64] = "/proc/";
  std::size_t at = 6;
  for (const char* c = pid; *c != '\0' && at < sizeof path - 6; ++c) path[at++] = *c;
  for (const char* c = "/stat"; *c != '\0'; ++c) path[at++] = *c;
  path[at] = '\0';
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[1024];
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return false;
  text[n] = '\0';
  // After the name in parentheses (which may hold anything): the state, the
  // parent, the group and the session.
  const char* c = nullptr;
  for (ssize_t i = n - 1; i >= 0; --i) {
    if (text[i] == ')') {
      c = text + i + 1;
      break;
    }
  }
  if (c == nullptr) return false;
  long fields[3] = {0, 0, 0};
  while (*c == ' ') ++c;
  zombie = *c == 'Z';
  ++c;
  for (long& field : fields) {
    while (*c == ' ') ++c;
    bool negative = *c == '-';
    if (negative) ++c;
    if (*c < '0' || *c > '9') return false;
    while (*c >= '0' && *c <= '9') field = field * 10 + (*c++ - '0');
    if (negative) field = -field;
  }
  parent = static_cast<pid_t>(fields[0]);
  group = static_cast<pid_t>(fields[1]);
  session = static_cast<pid_t>(fields[2]);
  return true;
}

// A member of `group` whose parent is in another group of `session`: the
// group is not orphaned (init as a parent does not count).
bool keepsTheGroupJoined(pid_t parent, pid_t group, pid_t session) noexcept {
  if (parent <= 1) return false;
  const pid_t parentGroup = ::getpgid(parent);
  return parentGroup >= 0 && parentGroup != group && ::getsid(parent) == session;
}

// Whether our process group is orphaned, so that the kernel drops a stop
// (SIGTSTP) sent to it: no member has a parent in another group of the same
// session. Looked up in /proc; where that cannot be read, a stop is taken to
// stop. Async-signal-safe.
bool groupIsOrphaned() noexcept {
  const pid_t group = ::getpgrp();
  const pid_t session = ::getsid(0);
  if (keepsTheGroupJoined(::getppid(), group, session)) return false;
#if defined(__linux__) && defined(SYS_getdents64)
  const int folder = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  bool orphaned = true;
  alignas(8) char entries[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, folder, entries, sizeof entries);
    if (n <= 0) {
      if (n < 0) orphaned = false;
      break;
    }
    for (long at = 0; at < n;) {
      // struct linux_dirent64: inode, offset, record length, type, name.
      unsigned short length = 0;
      __builtin_memcpy(&length, entries + at + 16, sizeof length);
      const char* name = entries + at + 19;
      at += length;
      if (name[0] < '0' || name[0] > '9') continue;
      pid_t parent = 0, memberGroup = 0, memberSession = 0;
      bool zombie = false;
      if (!readStat(name, parent, memberGroup, memberSession, zombie)) continue;
      if (memberGroup != group || zombie) continue;
      if (keepsTheGroupJoined(parent, group, session)) {
        orphaned = false;
        break;
      }
    }
    if (!orphaned) break;
  }
  ::close(folder);
  return orphaned;
#else
  return false;
#endif
}

void onStop(int) {
  const int saved = errno;
  // A stop the kernel would drop leaves the terminal as the run has it.
  if (groupIsOrphaned()) {
    errno = saved;
    return;
  }
  if (hooks.suspend != nullptr) hooks.suspend();
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);
  // The stop happens here; SIGCONT's handler takes the terminal again.
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  put(SIGTSTP, onStop, SA_RESTART, false);
  errno = saved;
}

// The one resume, after a stop or a SIGCONT sent on its own.
void onContinue(int) {
  const int saved = errno;
  if (hooks.resume != nullptr) hooks.resume();
  leaveWord(redrawNotice);
  errno = saved;
}

void onResize(int) {
  resized.store(true);
  leaveWord(redrawNotice);
}

}  // namespace

int endingSignalCount() { return fixedCount + (SIGRTMAX - SIGRTMIN + 1); }

int endingSignal(int index) {
  return index < fixedCount ? fixedSignals[index] : SIGRTMIN + (index - fixedCount);
}

void handBackAtEveryEnding(EndingHandBack handBack) {
  bool placed = false;
  for (auto& slot : handBacks) placed = placed || slot.load() == handBack;
  for (auto& slot : handBacks) {
    if (placed) break;
    EndingHandBack empty = nullptr;
    placed = slot.compare_exchange_strong(empty, handBack);
  }
  for (int index = 0; index < endingSignalCount(); ++index) holdForEnding(endingSignal(index));
}

void stopHandingBackAt(EndingHandBack handBack) noexcept {
  bool any = false;
  for (auto& slot : handBacks) {
    EndingHandBack expected = handBack;
    slot.compare_exchange_strong(expected, nullptr);
    any = any || slot.load() != nullptr;
  }
  if (!any) releaseEndingSignals();
}

void installTerminalSignals(TerminalSignalHooks newHooks, bool breakKey) {
  hooks = newHooks;
  openWakePipe();
  if (breakKey) {
    breakIsKey.store(true);
    settle(SIGINT);
  }
  // A SIGTSTP that is ignored, or someone else's, stays as it is.
  if (struct sigaction before {}; disposition(SIGTSTP, before) && isDefault(before)) {
    put(SIGTSTP, onStop, SA_RESTART, false);
  }
  put(SIGCONT, onContinue, SA_RESTART, false);
  put(SIGWINCH, onResize, SA_RESTART, false);
}

void removeTerminalSignals() noexcept {
  if (breakIsKey.exchange(false)) settle(SIGINT);
  for (int signal : {SIGTSTP, SIGCONT, SIGWINCH}) putBack(signal);
}

int signalWakeFd() {
  openWakePipe();
  return wakePipe[0];
}

bool takeResizeNotice() noexcept { return resized.exchange(false); }

}  // namespace canopex::system
