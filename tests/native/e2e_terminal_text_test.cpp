// Text of the program's own that holds control bytes reaches a terminal as
// glyphs, never as the control sequence it spells: the "NO87=" echo on the
// console, and an argument quoted in a usage message.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/support/program_on_terminal.h"

namespace canopex::native {
namespace {

using namespace testing_support;

// A title change, and the alternate screen that would stay on after the run.
const std::string hostile = "\x1b]2;pwned\x07\x1b[?1049h";

TEST(TerminalText, TheSoftwareArithmeticEchoIsShownAsGlyphs) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ready());
  TerminalProgramRequest request;
  request.environment = {"LC_ALL=C.UTF-8", "NO87=" + hostile};
  ProgramOnTerminal run(terminal, request);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.awaitCondition([&] { return run.shown().find("stuffed fauna") != std::string::npos; }))
      << "the intro did not come";
  ASSERT_EQ(::kill(run.pid(), SIGTERM), 0);
  run.awaitEnd();
  EXPECT_EQ(run.shown().find("\x1b]"), std::string::npos);
  EXPECT_EQ(run.shown().find("\x07"), std::string::npos);
  EXPECT_EQ(run.shown().find("\x1b[?1049h"), std::string::npos);
  // Esc and BEL as the code page's arrow and bullet.
  EXPECT_NE(run.shown().find("\u2190]2;pwned\u2022\u2190[?1049h"), std::string::npos) << run.shown();
}

TEST(TerminalText, AnArgumentInAUsageMessageHasItsControlBytesEscaped) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ready());
  TerminalProgramRequest request;
  request.arguments = {hostile};
  ProgramOnTerminal run(terminal, request);
  ASSERT_TRUE(run.started());
  const int status = run.awaitEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_EQ(run.shown().find('\x1b'), std::string::npos) << run.shown();
  EXPECT_EQ(run.shown().find('\x07'), std::string::npos) << run.shown();
  EXPECT_NE(run.shown().find("\\033]2;pwned\\007\\033[?1049h"), std::string::npos) << run.shown();
}

}  // namespace
}  // namespace canopex::native
