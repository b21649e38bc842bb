// The command line: what each form of it asks for.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace canopex {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ParsesEachForm) {
  // A row gives the arguments and the results expected of them; the fields it leaves out take the
  // defaults below.
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::string printer;
    // True only where the row names a device itself, so that `--printer /dev/lp0` is told apart
    // from no option at all, though both print to the same device.
    bool named = false;
    // Seconds expected when no timeout is given. A timeout of 0 is a valid value, so the row with
    // `--printer-timeout=0` must yield 0 and not this default.
    unsigned timeout = 30;
  };
  // Options are tried both as `--option value` and as `--option=value`. A usage error is due for a
  // missing or empty value, a bare `|` with no command after it, an unknown option, a stray
  // argument, and a timeout that is negative, fractional or, like 99999999999, beyond 32 bits.
  const Case cases[] = {
      {{}, Action::Run, "/dev/lp0"},
      {{"--printer", "/dev/usb/lp0"}, Action::Run, "/dev/usb/lp0", true},
      {{"--printer=/dev/fd/63"}, Action::Run, "/dev/fd/63", true},
      {{"--printer", "|lp -d QUEUE"}, Action::Run, "|lp -d QUEUE", true},
      {{"--printer", "/dev/lp0"}, Action::Run, "/dev/lp0", true},
      {{"--printer-timeout", "5"}, Action::Run, "/dev/lp0", false, 5},
      {{"--printer-timeout=0", "--printer", "out.txt"}, Action::Run, "out.txt", true, 0},
      {{"--printer", "|"}, Action::UsageError, "|"},
      {{"--printer=| "}, Action::UsageError, "| "},
      {{"--printer-timeout"}, Action::UsageError, "/dev/lp0"},
      {{"--printer-timeout", "-1"}, Action::UsageError, "/dev/lp0"},
      {{"--printer-timeout", "1.5"}, Action::UsageError, "/dev/lp0"},
      {{"--printer-timeout="}, Action::UsageError, "/dev/lp0"},
      {{"--printer-timeout", "99999999999"}, Action::UsageError, "/dev/lp0"},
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
    // The device, the named flag and the timeout are compared for a run alone; for the other
    // actions the row's action is what counts.
    if (c.action == Action::Run) {
      EXPECT_EQ(line.printerDevice, c.printer);
      EXPECT_EQ(line.printerNamed, c.named);
      EXPECT_EQ(line.printerTimeoutSeconds, c.timeout);
    }
    // An error must come with some explanation, but its wording is left free here.
    if (c.action == Action::UsageError) {
      EXPECT_FALSE(line.problem.empty());
    }
  }
}

TEST(CommandLine, HelpAndVersionNameTheProgram) {
  // The help opens with the usage text word for word, so the two must change together.
  EXPECT_TRUE(helpText().starts_with(usageText()));
  EXPECT_NE(helpText().find("--printer DEVICE"), std::string::npos);
  EXPECT_EQ(versionText(), std::string("canopex ") + CANOPEX_VERSION + "\n");
}

}  // namespace
}  // namespace canopex
