// The program's signals, in a child process each: the hand-backs at an ending
// signal (which run, how often, how the process then ends), SIGINT as the
// break key and back, and a stop with its one resume.
#include "system/signals/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

namespace canopex::system {
namespace {

int reportPipe = -1;
void handBackA() noexcept { [[maybe_unused]] auto n = ::write(reportPipe, "a", 1); }
void handBackB() noexcept { [[maybe_unused]] auto n = ::write(reportPipe, "b", 1); }
void theirHandler(int) { ::_exit(7); }
void suspended() noexcept { [[maybe_unused]] auto n = ::write(reportPipe, "s", 1); }
void resumed() noexcept { [[maybe_unused]] auto n = ::write(reportPipe, "r", 1); }

// What the child wrote on its report pipe, until it closed it.
std::string readReport(int fd) {
  std::string report;
  char buffer[16];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  return report;
}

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
  outcome.handedBack = readReport(report[0]);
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

TEST(TerminalSignals, SigintIsTheBreakKeyWhileTheKeysComeFromTheTerminal) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    reportPipe = report[1];
    handBackAtEveryEnding(handBackA);
    installTerminalSignals({nullptr, nullptr}, true);
    ::raise(SIGINT);
    char notice = 0;
    if (::read(signalWakeFd(), &notice, 1) != 1 || notice != breakNotice) ::_exit(1);
    // The terminal given back, the printer's hand-back still there: an ending again.
    removeTerminalSignals();
    ::raise(SIGINT);
    ::_exit(0);
  }
  ::close(report[1]);
  const std::string handedBack = readReport(report[0]);
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(handedBack, "a");
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
}

TEST(TerminalSignals, EitherOrderOfRemovalLeavesSigintAsFound) {
  enum class Order { TerminalFirst, EndingFirst };
  for (const Order order : {Order::TerminalFirst, Order::EndingFirst}) {
    for (const Before before : {Before::Default, Before::Ignored, Before::TheirHandler}) {
      const pid_t child = ::fork();
      if (child == 0) {
        if (before == Before::Ignored) std::signal(SIGINT, SIG_IGN);
        if (before == Before::TheirHandler) std::signal(SIGINT, theirHandler);
        struct sigaction found {};
        sigaction(SIGINT, nullptr, &found);
        handBackAtEveryEnding(handBackA);
        installTerminalSignals({nullptr, nullptr}, true);
        if (order == Order::TerminalFirst) {
          removeTerminalSignals();
          stopHandingBackAt(handBackA);
        } else {
          stopHandingBackAt(handBackA);
          removeTerminalSignals();
        }
        struct sigaction now {};
        sigaction(SIGINT, nullptr, &now);
        ::_exit(now.sa_handler == found.sa_handler ? 0 : 1);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "order " << static_cast<int>(order) << ", before " << static_cast<int>(before);
    }
  }
}

TEST(TerminalSignals, AStopGivesTheTerminalBackAndOneResumeTakesItAgain) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // A process group of its own whose parent is outside it: not orphaned, so
    // the stop does stop it.
    ::setpgid(0, 0);
    ::close(report[0]);
    reportPipe = report[1];
    installTerminalSignals({suspended, resumed}, false);
    pollfd wake{signalWakeFd(), POLLIN, 0};
    [[maybe_unused]] auto n = ::write(reportPipe, "i", 1);
    while (::poll(&wake, 1, 10000) < 0 && errno == EINTR) {
    }
    char notice = 0;
    ::_exit(::read(wake.fd, &notice, 1) == 1 && notice == redrawNotice ? 0 : 1);
  }
  ::close(report[1]);
  char ready = 0;
  ASSERT_EQ(::read(report[0], &ready, 1), 1);
  ::kill(child, SIGTSTP);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  EXPECT_TRUE(WIFSTOPPED(status)) << "status " << status;
  ::kill(child, SIGCONT);
  EXPECT_EQ(readReport(report[0]), "sr");  // given back once, taken again once
  ::close(report[0]);
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace canopex::system
