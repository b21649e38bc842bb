// The hand-backs at an ending signal, in a child process each: which run, how
// often, and how the process then ends.
#include "system/ending_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>


namespace canopex {
namespace {

int reportPipe = -1;
void handBackA() noexcept { [[maybe_unused]] auto n = ::write(reportPipe, "a", 1); }
void handBackB() noexcept { [[maybe_unused]] auto n = ::write(reportPipe, "b", 1); }
void theirHandler(int) { ::_exit(7); }

enum class Before { Default, Ignored, TheirHandler };

struct Outcome {
  std::string handedBack;
  int status = 0;
};

// In a child: `before` for `signal`, both hand-backs registered (A twice),
// then the signal raised twice.
Outcome endBy(int signal, Before before) {
  int report[2];
  EXPECT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    reportPipe = report[1];
    if (before == Before::Ignored) std::signal(signal, SIG_IGN);
    if (before == Before::TheirHandler) std::signal(signal, theirHandler);
    handBackAtEveryEnding(handBackA);
    handBackAtEveryEnding(handBackB);
    handBackAtEveryEnding(handBackA);
    ::raise(signal);
    ::raise(signal);
    ::_exit(0);
  }
  ::close(report[1]);
  Outcome outcome;
  char buffer[16];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) outcome.handedBack.append(buffer, n);
  ::close(report[0]);
  ::waitpid(child, &outcome.status, 0);
  return outcome;
}

TEST(EndingSignals, HandBackOnceThenEndAsTheSignalAsks) {
  struct Case {
    int signal;
    Before before;
    std::string handedBack;
    int killedBy;  // 0: exits with `exitCode`
    int exitCode;
  };
  const Case cases[] = {
      {SIGTERM, Before::Default, "ab", SIGTERM, 0},
      {SIGUSR1, Before::Default, "ab", SIGUSR1, 0},
      {SIGXCPU, Before::Default, "ab", SIGXCPU, 0},
      {SIGRTMIN + 3, Before::Default, "ab", SIGRTMIN + 3, 0},
      {SIGHUP, Before::Ignored, "", 0, 0},             // nohup: the run goes on
      {SIGUSR2, Before::TheirHandler, "", 0, 7},       // someone else's signal
      {SIGSEGV, Before::TheirHandler, "ab", 0, 7},     // a crash: ours first, then theirs
  };
  for (const Case& c : cases) {
    const std::string name = strsignal(c.signal);
    const Outcome outcome = endBy(c.signal, c.before);
    EXPECT_EQ(outcome.handedBack, c.handedBack) << name;
    if (c.killedBy != 0) {
      EXPECT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == c.killedBy) << name;
    } else {
      EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == c.exitCode)
          << name << " status " << outcome.status;
    }
  }
}

TEST(EndingSignals, TheLastHandBackGoneLeavesTheDispositionsAsFound) {
  const pid_t child = ::fork();
  if (child == 0) {
    // A sanitizer's crash handlers, if any, are among what was found.
    std::vector<struct sigaction> found(static_cast<std::size_t>(endingSignalCount()));
    for (int index = 0; index < endingSignalCount(); ++index) {
      sigaction(endingSignal(index), nullptr, &found[static_cast<std::size_t>(index)]);
    }
    handBackAtEveryEnding(handBackA);
    handBackAtEveryEnding(handBackB);
    stopHandingBackAt(handBackA);
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    if (now.sa_handler == SIG_DFL) ::_exit(1);  // B is still there
    stopHandingBackAt(handBackB);
    for (int index = 0; index < endingSignalCount(); ++index) {
      sigaction(endingSignal(index), nullptr, &now);
      if (now.sa_handler != found[static_cast<std::size_t>(index)].sa_handler) ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace canopex
