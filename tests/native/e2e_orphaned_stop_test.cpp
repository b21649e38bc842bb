// A stop that cannot stop: the program as a tmux window's own command leads a
// session and a process group that no shell controls (an orphaned group), so
// the kernel drops SIGTSTP. The terminal then stays as the run needs it:
// raw, the keys taken at once and not echoed.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using namespace testing_support;

bool showsSoon(TmuxSession& session, const std::string& text) {
  for (int attempt = 0; attempt < 400; ++attempt) {
    for (const std::string& row : session.screen()) {
      if (row.find(text) != std::string::npos) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

// The process's state letter from /proc (T when stopped).
char stateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(')');
  return end == std::string::npos || end + 2 >= text.size() ? '?' : text[end + 2];
}

bool hasMode(const std::string& settings, const std::string& mode) {
  return std::regex_search(settings, std::regex("(^|\\s)" + mode + "(\\s|$)"));
}

TEST(OrphanedStop, AStopThatCannotStopLeavesTheTerminalAsTheRunNeedsIt) {
  ASSERT_TRUE(tmuxAvailable()) << "tmux is needed";
  TmuxSession session("exec " + programShellCommand() + " --printer /dev/null");
  ASSERT_TRUE(showsSoon(session, "stuffed fauna"));
  const pid_t program = session.panePid();
  ASSERT_GT(program, 0);
  for (int stop = 0; stop < 2; ++stop) {
    ASSERT_EQ(::kill(program, SIGTSTP), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(stateOf(program), 'T');
    const std::string settings = session.terminalSettings();
    EXPECT_TRUE(hasMode(settings, "-icanon")) << settings;
    EXPECT_TRUE(hasMode(settings, "-echo")) << settings;
    EXPECT_FALSE(session.cursor().shown);
  }
  // The keys are taken as they come.
  session.type("k");
  EXPECT_TRUE(showsSoon(session, "Fauna weight (gram)"));
  session.type("12");
  EXPECT_TRUE(showsSoon(session, "Fauna weight (gram) 12"));
}

}  // namespace
}  // namespace canopex::native
