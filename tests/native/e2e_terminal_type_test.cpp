// TERM in a real terminal (tmux): a terminal that cannot position the cursor
// is refused before it is touched; a type without a description is drawn as
// an ANSI terminal, with a warning after the run.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using testing_support::Screen;
using testing_support::TmuxSession;

// The program with TERM set to `term` ("-" for none), standard error to a file.
std::string runWithTerm(const std::string& term) {
  const std::string setting = term == "-" ? "env -u TERM" : "env TERM=" + term;
  return "cd \"$0\" || exit; stty -a > before; " + setting + " LC_ALL=C.UTF-8 " +
         testing_support::programShellCommand() + " --printer /dev/null 2> err; echo $? > status; stty -a > after; " +
         "exec sleep 600";
}

TEST(TerminalType, ATerminalThatCannotPositionTheCursorIsLeftAlone) {
  if (!testing_support::tmuxAvailable()) FAIL() << "tmux is not installed (scripts/setup test installs it)";
  TmuxSession run(runWithTerm("dumb"));
  EXPECT_EQ(run.awaitFile("status"), "2\n");
  EXPECT_EQ(run.awaitFile("err"),
            "canopex: the terminal (TERM=dumb) cannot position the cursor; run canopex in one that can, or with "
            "both standard input and output redirected\n");
  EXPECT_EQ(run.awaitFile("after"), testing_support::fileText(run.directory() + "/before"));
  EXPECT_EQ(run.screen(), Screen(25));  // nothing drawn
}

TEST(TerminalType, WithoutADescriptionTheRunGoesOnAndAWarningFollowsIt) {
  if (!testing_support::tmuxAvailable()) FAIL() << "tmux is not installed (scripts/setup test installs it)";
  const std::pair<const char*, const char*> cases[] = {
      {"no-such-terminal",
       "canopex: terminal type 'no-such-terminal' is not in the terminfo database; the screen was drawn for an "
       "ANSI terminal\n"},
      {"-", "canopex: TERM is not set; the screen was drawn for an ANSI terminal\n"},
  };
  for (const auto& [term, warning] : cases) {
    SCOPED_TRACE(term);
    TmuxSession run(runWithTerm(term));
    bool intro = false;
    for (int attempt = 0; attempt < 400 && !intro; ++attempt) {
      intro = run.screen()[2] == "     CANOPEX";
      if (!intro) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(intro);
    run.type("x");
    run.type("100");
    run.keys("Enter");
    for (const char* answer : {"80", "6", "7.5"}) {
      run.type(answer);
      run.keys("Enter");
    }
    EXPECT_EQ(run.awaitFile("status"), "0\n");
    EXPECT_EQ(run.awaitFile("err"), warning);
    EXPECT_EQ(run.screen()[12], "Distance between data-points (cm) 7.5");
  }
}

}  // namespace
}  // namespace canopex::native
