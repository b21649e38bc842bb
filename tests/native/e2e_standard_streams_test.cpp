// The standard streams as the program finds them: closed ones, and both
// redirected while a terminal is the controlling one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_on_terminal.h"
#include "tests/support/program_run.h"

namespace canopex::native {
namespace {

using namespace testing_support;

// A closed stream counts as redirected to /dev/null, and nothing the program
// opens takes its number: not the terminal (which would get standard output's
// bytes too), not a pipe of its own (which the key wait would read for ever).
TEST(StandardStreams, AClosedStreamIsNullAndLendsItsNumberToNothing) {
  struct Case {
    std::vector<int> closed;
    std::string typed;          // once the terminal is in the program's mode
    bool introOnTheTerminal;    // standard output's text, which must not be there otherwise
  };
  const Case cases[] = {
      {{0}, "", true},  // no input: the intro's key wait ends the run at once
      {{1}, "k-1\r", false},
      {{0, 1, 2}, "", false},
  };
  for (const Case& c : cases) {
    const std::string name = "closed " + std::to_string(c.closed.size()) + " from " +
                             std::to_string(c.closed.front());
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    TerminalProgramRequest request;
    request.closedDescriptors = c.closed;
    request.arguments = {"--printer", "/dev/full"};
    ProgramOnTerminal run(terminal, request);
    ASSERT_TRUE(run.started());
    if (!c.typed.empty()) {
      ASSERT_TRUE(run.awaitRawMode()) << name;
      run.type(c.typed);
    }
    const int status = run.awaitEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " status " << status;
    const bool intro = run.shown().find("stuffed fauna") != std::string::npos;
    EXPECT_EQ(intro, c.introOnTheTerminal) << name << "\n" << run.shown();
    EXPECT_EQ(run.shown().find("Illegal function call"), std::string::npos) << name;
    if (c.closed.size() == 3) {
      EXPECT_EQ(run.shown(), "") << name;
    }
  }
}

// With both streams redirected, a terminal that is the controlling one gets
// nothing: standard output holds what it holds without one, the fatal report
// included, and standard error (on the terminal) stays empty.
TEST(StandardStreams, BothRedirectedLeaveTheControllingTerminalAlone) {
  for (const std::string& input :
       {std::string("k7\r60\r8\r5\r"), std::string("k-1\r"), std::string("k7\r60\r8\r")}) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    const termios before = terminal.settings();
    TerminalProgramRequest request;
    request.redirected = true;
    request.input = input;
    request.arguments = {"--printer", "/dev/full"};
    ProgramOnTerminal run(terminal, request);
    ASSERT_TRUE(run.started());
    const int status = run.awaitEnd();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    ProgramRequest alone;
    alone.input = input;
    alone.arguments = {"--printer", "/dev/full"};
    const ProgramOutcome expected = runBuiltProgram(alone);
    EXPECT_EQ(run.redirectedOutput(), expected.standardOutput) << input;
    EXPECT_EQ(run.shown(), "") << input;
    EXPECT_TRUE(sameTerminalSettings(terminal.settings(), before)) << input;
  }
}

}  // namespace
}  // namespace canopex::native
