// Every signal whose default action ends the process, sent while the program
// runs on a pseudo-terminal and prints to another terminal: both terminals get
// their settings back, the console gets the cursor and line wrap back, and the
// program ends by that signal.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/program_on_terminal.h"

namespace canopex::native {
namespace {

using namespace testing_support;

// SIGXFSZ is not among them: the program ignores it, so that a file size
// limit fails a write as any write error does.
std::vector<int> signalsThatEndTheProgram() {
  std::vector<int> signals = {SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                              SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL, SIGPWR,
                              SIGSTKFLT, SIGSEGV, SIGBUS,  SIGILL,  SIGFPE,  SIGABRT,
                              SIGSYS,  SIGTRAP};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

bool isCrash(int signal) {
  for (int crash : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP}) {
    if (signal == crash) return true;
  }
  return false;
}

TEST(SignalEnding, EverySignalThatEndsTheRunGivesBothTerminalsBack) {
  for (const int signal : signalsThatEndTheProgram()) {
    const std::string name = std::to_string(signal) + " (" + strsignal(signal) + ")";
    PseudoTerminal console;
    PseudoTerminal printer;
    ASSERT_TRUE(console.ready() && printer.ready());
    const termios consoleBefore = console.settings();
    const termios printerBefore = printer.settings();

    TerminalProgramRequest request;
    request.arguments = {"--printer", printer.slavePath};
    ProgramOnTerminal run(console, request);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.awaitRawMode()) << name;
    // A report of some 7,900 lines: the printer terminal, which nobody reads,
    // is full long before its end, and the run waits there.
    run.type("k7\r10\r3\r0.001\r");
    ASSERT_TRUE(run.awaitCondition([&] { return (printer.settings().c_oflag & OPOST) == 0; }))
        << name << ": the printer was not switched to raw output";
    const std::size_t before = run.shown().size();
    if (::kill(run.pid(), signal) != 0) {
      // qemu-user keeps the highest real-time signals for itself: a program
      // under it cannot be sent them.
      ASSERT_TRUE(errno == EINVAL && !emulatorName().empty()) << name << ": " << std::strerror(errno);
      std::printf("%s cannot be sent through %s\n", name.c_str(), emulatorName().c_str());
      continue;
    }
    const int status = run.awaitEnd();
    ASSERT_NE(status, -1) << name << ": the program did not end";

    if (isCrash(signal) && !WIFSIGNALED(status)) {
      // A crash handler of the build (a sanitizer) ends the process its own way
      // once ours has run.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << name << " status " << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << name << " status " << status;
    }
    EXPECT_TRUE(sameTerminalSettings(console.settings(), consoleBefore)) << name;
    EXPECT_TRUE(sameTerminalSettings(printer.settings(), printerBefore)) << name;
    const std::string handBack = run.shown().substr(before);
    EXPECT_NE(handBack.find("\x1b[?25h"), std::string::npos) << name << ": cursor not shown";
    EXPECT_NE(handBack.find("\x1b[?7h"), std::string::npos) << name << ": line wrap not back";
  }
}

// A signal the program's environment ignores stays ignored (nohup).
TEST(SignalEnding, AnIgnoredHangUpStaysIgnored) {
  PseudoTerminal console;
  ASSERT_TRUE(console.ready());
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGHUP, &ignore, &old);  // inherited by the program across exec
  ProgramOnTerminal run(console, {});
  sigaction(SIGHUP, &old, nullptr);
  ASSERT_TRUE(run.awaitRawMode());
  ASSERT_EQ(::kill(run.pid(), SIGHUP), 0);
  run.read(300);
  run.type("k");
  ASSERT_TRUE(run.awaitCondition([&] { return run.shown().find("Fauna weight (gram)") != std::string::npos; }))
      << "the program did not go on after SIGHUP";
  ASSERT_EQ(::kill(run.pid(), SIGTERM), 0);
  const int status = run.awaitEnd();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

}  // namespace
}  // namespace canopex::native
