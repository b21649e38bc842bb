// A terminal that stops taking bytes: a pseudo-terminal nobody reads and a
// frozen tmux server. An ending signal during the long report on the screen,
// or during the final wait for its bytes, still gives the terminal back within
// its bound: the settings and the cursor as they were, the exit within 1.5 s,
// and no byte of the report after the hand-back's own.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <string>
#include <thread>

#include "tests/support/program_on_terminal.h"
#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using namespace testing_support;
using Clock = std::chrono::steady_clock;

// A report of some 19 MB at spacing 0.0001 and of some 20 KB at 0.1: the
// terminal stops reading as the first starts or once 50 KB of it have come,
// with the program computing on behind the full buffer; or as the second
// starts, which then waits in the program's buffer at the end of the run.
enum class Moment { AtTheReportsStart, InTheReport, DuringTheFinalDrain };

const char* spacingFor(Moment moment) {
  return moment == Moment::DuringTheFinalDrain ? "0.1\r" : "0.0001\r";
}

std::string nameOf(int signal, Moment moment) {
  const char* when[] = {" at the report's start", " in the report", " during the final drain"};
  return std::string(strsignal(signal)) + when[static_cast<int>(moment)];
}

// Waits for the process to end without reading its terminal, and without
// reaping it (the run's own object does that); how long it took, or -1 ms
// after `limit`.
std::chrono::milliseconds awaitEndUnread(pid_t pid, std::chrono::milliseconds limit) {
  const auto start = Clock::now();
  for (;;) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }
    if (Clock::now() - start >= limit) return std::chrono::milliseconds(-1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The hand-back ends what the terminal received: after its show-cursor
// sequence only the cursor's place may follow.
void expectNothingAfterTheHandBack(const std::string& shown, const std::string& name) {
  const std::size_t start = shown.rfind("\x18\x1b[0m");
  ASSERT_NE(start, std::string::npos) << name << ": no hand-back";
  const std::string handBack = shown.substr(start);
  const std::size_t cursor = handBack.find("\x1b[?25h");
  ASSERT_NE(cursor, std::string::npos) << name << ": the cursor is not shown";
  EXPECT_NE(handBack.find("\x1b[?7h"), std::string::npos) << name << ": line wrap not back";
  EXPECT_TRUE(std::regex_match(handBack.substr(cursor + 6), std::regex("\x1b\\[[0-9]+;[0-9]+H")))
      << name << ": after the hand-back came " << testing::PrintToString(handBack.substr(cursor + 6, 200));
}

// The program on a pseudo-terminal that the test stops reading; SIGINT is an
// ending signal when the keys do not come from the terminal (input redirected),
// otherwise the break key (see e2e_terminal_test).
TEST(TerminalStall, APseudoTerminalThatStopsReadingIsGivenBackWithinItsBound) {
  struct Case {
    int signal;
    Moment moment;
    bool keysRedirected = false;
  };
  const Case cases[] = {
      {SIGTERM, Moment::AtTheReportsStart},      {SIGTERM, Moment::InTheReport},
      {SIGTERM, Moment::DuringTheFinalDrain},    {SIGHUP, Moment::AtTheReportsStart},
      {SIGHUP, Moment::InTheReport},             {SIGHUP, Moment::DuringTheFinalDrain},
      {SIGINT, Moment::AtTheReportsStart, true}, {SIGINT, Moment::DuringTheFinalDrain, true},
  };
  for (const Case& c : cases) {
    const std::string name = nameOf(c.signal, c.moment) + (c.keysRedirected ? ", keys redirected" : "");
    PseudoTerminal console;
    ASSERT_TRUE(console.ready());
    const termios before = console.settings();
    TerminalProgramRequest request;
    // The printer fails at once, so the report goes to the screen.
    request.arguments = {"--printer", "/dev/full"};
    if (c.keysRedirected) {
      request.inputOnly = true;
      request.input = std::string("k100\r80\r6\r") + spacingFor(c.moment) + "\r";
    }
    ProgramOnTerminal run(console, request);
    ASSERT_TRUE(run.started());
    if (!c.keysRedirected) {
      ASSERT_TRUE(run.awaitRawMode()) << name;
      run.type(std::string("k100\r80\r6\r") + spacingFor(c.moment));
      ASSERT_TRUE(run.awaitCondition([&] { return run.shown().find("PRINTER NOT RESPONDING") != std::string::npos; }))
          << name << ": no printer notice";
    }
    // With the keys redirected the terminal is never read.
    if (!c.keysRedirected) {
      run.read(50);
      run.type("\r");
    }
    if (c.moment == Moment::InTheReport) {
      // Read a chunk at a time, to stop soon after 50 KB.
      std::size_t taken = 0;
      const auto deadline = Clock::now() + std::chrono::seconds(10);
      while (taken < 50'000 && Clock::now() < deadline) {
        pollfd ready{console.master, POLLIN, 0};
        if (::poll(&ready, 1, 10) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(console.master, chunk, sizeof chunk);
        if (n > 0) taken += static_cast<std::size_t>(n);
      }
      ASSERT_GE(taken, 50'000u) << name;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_EQ(awaitEndUnread(run.pid(), std::chrono::milliseconds(0)).count(), -1)
        << name << ": the run did not wait";
    ASSERT_EQ(::kill(run.pid(), c.signal), 0);
    const std::chrono::milliseconds took = awaitEndUnread(run.pid(), std::chrono::milliseconds(3000));
    if (took.count() < 0) {
      ADD_FAILURE() << name << ": still running 3 s after the signal";
      continue;
    }
    EXPECT_LE(took.count(), 1500) << name;
    const int status = run.awaitEnd();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << name << " status " << status;
    run.read(200);
    EXPECT_TRUE(sameTerminalSettings(console.settings(), before)) << name;
    expectNothingAfterTheHandBack(run.shown(), name);
  }
}

// The program in a tmux window whose server is frozen (SIGSTOP) just after the
// key that starts the report on the screen (a long report, or one of some
// 200 KB that the run has done with and waits for in the final drain), or a
// moment into the long report. The program's pid and exit status land in
// files of the scratch directory; the window stays open for the settings and
// the cursor.
TEST(TerminalStall, AFrozenTmuxServerHoldsUpNoEnding) {
  ASSERT_TRUE(tmuxAvailable()) << "tmux is needed";
  struct Case {
    Moment moment;
    const char* spacing;
    int freezeAfterMs;
  };
  const Case cases[] = {{Moment::AtTheReportsStart, "0.0001\r", 0},
                        {Moment::InTheReport, "0.0001\r", 100},
                        {Moment::DuringTheFinalDrain, "0.01\r", 0}};
  for (const int signal : {SIGTERM, SIGHUP}) {
    for (const Case& c : cases) {
      const std::string name = nameOf(signal, c.moment);
      TmuxSession session("sh -c 'echo $$ > \"$1/pid\"; shift; exec \"$@\"' sh \"$0\" " +
                          programShellCommand() +
                          " --printer /dev/full; echo $? > \"$0/exit\"; sleep 600");
      const pid_t program = static_cast<pid_t>(std::atoi(session.awaitFile("pid").c_str()));
      ASSERT_GT(program, 0) << name;
      const auto shows = [&](const std::string& text) {
        for (int attempt = 0; attempt < 400; ++attempt) {
          for (const std::string& row : session.screen()) {
            if (row.find(text) != std::string::npos) return true;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
      };
      ASSERT_TRUE(shows("stuffed fauna")) << name;
      session.type(std::string("k100\r80\r6\r") + c.spacing);
      ASSERT_TRUE(shows("PRINTER NOT RESPONDING")) << name;
      const pid_t server = session.serverPid();
      ASSERT_GT(server, 0);
      session.type("\r");
      std::this_thread::sleep_for(std::chrono::milliseconds(c.freezeAfterMs));
      ASSERT_EQ(::kill(server, SIGSTOP), 0);
      // The server goes on however the case ends, for the session to stop it.
      struct Thaw {
        pid_t server;
        ~Thaw() { ::kill(server, SIGCONT); }
      } thaw{server};
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
      if (!fileText(session.directory() + "/exit").empty()) {
        FAIL() << name << ": the run ended before the terminal stopped reading";
      }
      ASSERT_EQ(::kill(program, signal), 0) << name;
      const auto start = Clock::now();
      bool ended = false;
      while (!ended && Clock::now() - start < std::chrono::seconds(3)) {
        ended = !fileText(session.directory() + "/exit").empty();
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
      ::kill(server, SIGCONT);
      EXPECT_TRUE(ended) << name << ": still running 3 s after the signal";
      if (!ended) continue;
      EXPECT_LE(took.count(), 1500) << name;
      EXPECT_EQ(fileText(session.directory() + "/exit"), std::to_string(128 + signal) + "\n") << name;
      // The window takes what was held back, then shows the cursor, and its
      // terminal is in the shell's mode again.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_TRUE(session.cursor().shown) << name;
      const std::string settings = session.terminalSettings();
      for (const char* mode : {"icanon", "echo", "opost", "isig"}) {
        EXPECT_TRUE(std::regex_search(settings, std::regex(std::string("(^|\\s)") + mode + "(\\s|$)")))
            << name << ": " << mode << " in " << settings;
      }
    }
  }
}

}  // namespace
}  // namespace canopex::native
