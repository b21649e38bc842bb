#include "system/ending_signals.h"

#include <array>
#include <atomic>
#include <csignal>

namespace canopex {
namespace {

constexpr int fixedSignals[] = {
    SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
    SIGXFSZ,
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
struct sigaction previous[NSIG];
bool installed[NSIG] = {};

void removeHandlers() noexcept {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (installed[signal]) sigaction(signal, &previous[signal], nullptr);
    installed[signal] = false;
  }
}

void onEndingSignal(int signal) {
  for (auto& slot : handBacks) {
    // Taken out before it runs: a second signal does not run it again.
    if (EndingHandBack handBack = slot.exchange(nullptr)) handBack();
  }
  const struct sigaction before = previous[signal];
  removeHandlers();
  sigaction(signal, &before, nullptr);
  // Still blocked inside this handler: it goes to the old disposition once the
  // handler returns (and a fault recurs at the faulting instruction).
  ::raise(signal);
}

void install(int signal) {
  struct sigaction old {};
  if (installed[signal] || sigaction(signal, nullptr, &old) != 0) return;
  const bool plain = (old.sa_flags & SA_SIGINFO) == 0;
  if (plain && old.sa_handler == SIG_IGN) return;
  if (!isCrash(signal) && !(plain && old.sa_handler == SIG_DFL)) return;
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigfillset(&action.sa_mask);  // no other ending signal in the middle of a hand-back
  action.sa_flags = SA_RESETHAND;
  if (sigaction(signal, &action, &previous[signal]) == 0) installed[signal] = true;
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
  for (int index = 0; index < endingSignalCount(); ++index) install(endingSignal(index));
}

void stopHandingBackAt(EndingHandBack handBack) noexcept {
  bool any = false;
  for (auto& slot : handBacks) {
    EndingHandBack expected = handBack;
    slot.compare_exchange_strong(expected, nullptr);
    any = any || slot.load() != nullptr;
  }
  if (!any) removeHandlers();
}

}  // namespace canopex
