// How redirected runs end: fatal errors, the end of the input, the "NO87="
// echo, and the command line's own answers.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/expected_dialogue.h"
#include "tests/support/program_run.h"

namespace canopex::native {
namespace {

using namespace testing_support;

// Feeds the built program scripted key bytes, environment settings or options, then checks its
// exit status and the bytes it writes. run() asks for a printer pipe only when no arguments are
// given, so the dialogue tests have a printer and the option tests do not. A fatal error still
// exits with 0 here, so the text on standard output is what tells it from a normal end.
ProgramOutcome run(std::string input, std::vector<std::string> environment = {},
                   std::vector<std::string> arguments = {}) {
  ProgramRequest request;
  request.printerPipe = arguments.empty();
  request.input = std::move(input);
  request.environment = std::move(environment);
  request.arguments = std::move(arguments);
  return runBuiltProgram(request);
}

// Nine characters that fix the shape of an address but not its value.
const std::string address = "[0-9A-F]{4}:[0-9A-F]{4}";

TEST(RunEnding, ANegativeWeightFailsInLine220AfterTheHeader) {
  const auto outcome = run("k-1\r");
  EXPECT_EQ(outcome.exitCode, 0);
  // The table's header is expected but no row of it: the failure comes between the two.
  const std::string before = introBytes() + weightScreenStart() + weightPrompt + crlf("-1") +
                             crlf("") + crlf("Rate of descent          Chute dia.");
  // Must be an ASSERT: substr() below throws when the output is shorter than the expected start.
  ASSERT_TRUE(outcome.standardOutput.starts_with(before)) << outcome.standardOutput;
  const std::string rest = outcome.standardOutput.substr(before.size());
  // regex_match has to consume all of the rest, so nothing may follow the address line.
  EXPECT_TRUE(std::regex_match(
      rest, std::regex("\r\nIllegal function call in line 220 of module GLEVA2   at address " +
                       address + "\r\n")))
      << rest;
}

TEST(RunEnding, TheSameFailingOperationGivesTheSameAddress) {
  EXPECT_EQ(run("k-1\r").standardOutput, run("k-1\r").standardOutput);
  const auto first = run("k-1\r").standardOutput;
  const auto other = run("k-2\r").standardOutput;
  // The echoed weights differ, so only the tails can be equal: 9 characters of address plus CR LF
  // make 11.
  EXPECT_EQ(first.substr(first.size() - 11), other.substr(other.size() - 11));
}

TEST(RunEnding, InputThatEndsAtTheIntroKeyWaitEndsQuietly) {
  const auto outcome = run("");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.standardOutput, introBytes());
}

TEST(RunEnding, InputThatEndsInsideALineIsError62OfThatLine) {
  struct Case {
    std::string input;
    std::string line;
  };
  // The third case answers weight, diameter and gores and runs out at the spacing, hence 280
  // instead of 160.
  for (const Case& c : {Case{"k12", "160"}, Case{"k", "160"}, Case{"k7\r60\r8\r", "280"}}) {
    const auto outcome = run(c.input);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(std::regex_search(
        outcome.standardOutput,
        std::regex("\r\nInput past end of file in line " + c.line + " of module GLEVA2   at address " +
                   address + "\r\n$")))
        << c.input << "\n" << outcome.standardOutput;
  }
}

TEST(RunEnding, TheSoftwareArithmeticRequestIsEchoedFirst) {
  // The blanks before the value are not part of the expected echo.
  const auto outcome = run("k100\r80\r6\r7.5\r", {"NO87=   soft"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(outcome.standardOutput.starts_with("soft\r\n" + introBytes()));
  // An empty value gives no echo, not even a blank line.
  const auto silent = run("", {"NO87="});
  EXPECT_EQ(silent.standardOutput, introBytes());
}

TEST(RunEnding, TheSoftwareArithmeticGivesTheSameBytes) {
  // 1E+21 ends in an overflow, so that input also compares the fatal report and its address; its
  // last k answers the fallback's prompt.
  for (const std::string input : {"k100\r80\r6\r7.5\r", "k1000\r100\r7.5\r0.1\r",
                                  "k7\r1E+21\r8\r5\rk", "k0.001\r1E-30\r3\r1E-31\r"}) {
    ProgramRequest hardware;
    hardware.input = input;
    hardware.printerPipe = true;
    ProgramRequest software = hardware;
    // Left empty because a value would be echoed and make the outputs differ.
    software.environment = {"NO87="};
    const auto a = runBuiltProgram(hardware);
    const auto b = runBuiltProgram(software);
    EXPECT_EQ(a.standardOutput, b.standardOutput) << input;
    EXPECT_EQ(a.printer, b.printer) << input;
  }
}

TEST(CommandLine, HelpVersionAndUsage) {
  const auto help = run("", {}, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.standardOutput.starts_with("Usage: canopex")) << help.standardOutput;
  const auto version = run("", {}, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.standardOutput, std::string("canopex ") + CANOPEX_VERSION + "\n");
  // An unknown option keeps standard output empty and is named on standard error.
  const auto wrong = run("", {}, {"--bogus"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.standardOutput, "");
  EXPECT_NE(wrong.standardError.find("--bogus"), std::string::npos);
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenExitsOneWithAMessage) {
  for (const char* option : {"--help", "--version"}) {
    ProgramRequest request;
    request.arguments = {option};
    // Every write to /dev/full fails with ENOSPC. With buffered output that may surface only at
    // the flush, so an unchecked flush would exit with 0.
    request.standardOutputPath = "/dev/full";
    const auto outcome = runBuiltProgram(request);
    EXPECT_EQ(outcome.exitCode, 1) << option;
    EXPECT_TRUE(outcome.standardError.starts_with("canopex: cannot write the ")) << outcome.standardError;
    EXPECT_NE(outcome.standardError.find("No space left on device"), std::string::npos)
        << outcome.standardError;
  }
}

}  // namespace
}  // namespace canopex::native
