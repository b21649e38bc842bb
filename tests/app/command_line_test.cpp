// The command line: what each form of it asks for.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace canopex {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ParsesEachForm) {
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::string printer;
  };
  const Case cases[] = {
      {{}, Action::Run, "/dev/lp0"},
      {{"--printer", "/dev/usb/lp0"}, Action::Run, "/dev/usb/lp0"},
      {{"--printer=/dev/fd/63"}, Action::Run, "/dev/fd/63"},
      {{"--help"}, Action::ShowHelp, "/dev/lp0"},
      {{"-h"}, Action::ShowHelp, "/dev/lp0"},
      {{"--version"}, Action::ShowVersion, "/dev/lp0"},
      {{"--printer"}, Action::UsageError, "/dev/lp0"},
      {{"--printer="}, Action::UsageError, ""},
      {{"--colour"}, Action::UsageError, "/dev/lp0"},
      {{"report.txt"}, Action::UsageError, "/dev/lp0"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.arguments);
    if (c.action == Action::Run) {
      EXPECT_EQ(line.printerDevice, c.printer);
    }
    if (c.action == Action::UsageError) {
      EXPECT_FALSE(line.problem.empty());
    }
  }
}

// The help is read on the program's own screen of 25 rows by 80 columns.
TEST(CommandLine, HelpFitsTheScreenAndPointsToTheManualPage) {
  const std::string help = helpText();
  ASSERT_TRUE(help.ends_with("\n"));
  std::size_t lines = 0;
  for (std::size_t start = 0; start < help.size(); ++lines) {
    const std::size_t end = help.find('\n', start);
    EXPECT_LE(end - start, 80u) << "line " << lines + 1 << ": " << help.substr(start, end - start);
    start = end + 1;
  }
  EXPECT_LT(lines, 25u);
  EXPECT_NE(help.find("canopex(1)"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionNameTheProgram) {
  EXPECT_TRUE(helpText().starts_with(usageText()));
  EXPECT_NE(helpText().find("--printer DEVICE"), std::string::npos);
  EXPECT_EQ(versionText(), std::string("canopex ") + CANOPEX_VERSION + "\n");
}

}  // namespace
}  // namespace canopex
