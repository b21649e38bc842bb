// The sizing dialogue with both standard streams redirected: every byte of
// standard output, for accepted and refused answers and edited lines.
#include <gtest/gtest.h>

#include "tests/support/expected_dialogue.h"
#include "tests/support/program_run.h"

namespace canopex::native {
namespace {

using namespace testing_support;

// Runs the built program to its end with input as its keys. The printer goes to a pipe so that a
// test can compare what was printed as well as the screen text.
ProgramOutcome dialogue(std::string input) {
  ProgramRequest request;
  request.input = std::move(input);
  request.printerPipe = true;
  return runBuiltProgram(request);
}

// The dialogue behind the table: three prompts, each followed by its answer as it stood at Enter,
// then an empty line. Pass the edited text here, not the raw keys.
std::string lastAnswers(std::string_view diameter, std::string_view gores,
                        std::string_view spacing) {
  return diameterPrompt + crlf(diameter) + goresPrompt + crlf(gores) + spacingPrompt +
         crlf(spacing) + crlf("");
}

TEST(DialogueRun, TheOverviewRunWritesEveryLineWithCrLf) {
  // The "k" ends the wait at the intro; the four lines answer weight, diameter, gores and spacing
  // in that order.
  const auto outcome = dialogue("k100\r80\r6\r7.5\r");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.standardOutput, introBytes() + weightScreenStart() + weightPrompt +
                                        crlf("100") + diameterTable(" 79", " 71", " 65") +
                                        lastAnswers("80", "6", "7.5"));
  EXPECT_EQ(outcome.standardError, "");
}

TEST(DialogueRun, AnswersAreRefusedAndAskedAgain) {
  struct Case {
    std::string typed;
    std::string shown;
  };
  const Case cases[] = {
      {"abc\r", refused(weightPrompt, "abc")},
      {"150 cm\r", refused(weightPrompt, "150 cm")},
      {"1E39\r", refused(weightPrompt, "1E39", "Overflow")},
      {"150.5%\r", refused(weightPrompt, "150.5%", "Type mismatch")},
      {"1.5.\r1,5\r", refused(weightPrompt, "1.5.") + refused(weightPrompt, "1,5")},
  };
  for (const Case& c : cases) {
    // The accepted 7 follows the refused lines, and its table is the same in each case, so a
    // refused answer must leave nothing behind in the calculation.
    const auto outcome = dialogue("k" + c.typed + "7\r60\r8\r5\r");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardOutput,
              introBytes() + weightScreenStart() + c.shown + weightPrompt + crlf("7") +
                  diameterTable(" 21", " 19", " 17") + lastAnswers("60", "8", "5"))
        << c.typed;
  }
}

TEST(DialogueRun, ControlBytesEditTheLineAndTheEditedTextIsWhatIsEchoed) {
  struct Case {
    std::string typed;  // the weight's line
    std::string text;   // what the line holds at Enter
    std::string table;
  };
  // The literal is split after \x1b because a hex escape takes in the hex digits that follow, and
  // "250" would become part of it. The tables give a number three places; one with four digits
  // stands in full behind a "%", as 1119 does.
  const Case cases[] = {
      {"99\x1b" "250\r", "250", diameterTable("125", "112", "102")},          // Esc erases
      {"1000\b\b\b\b7\r", "7", diameterTable(" 21", " 19", " 17")},           // Backspace
      {"\t7\r", "        7", diameterTable(" 21", " 19", " 17")},             // Tab, 8 blanks
      {"20000\r", "20000", diameterTable("%1119", "%1002", "913")},
      {"\r", "", diameterTable("  0", "  0", "  0")},                         // Enter alone: 0
  };
  for (const Case& c : cases) {
    const auto outcome = dialogue("k" + c.typed + "60\r8\r5\r");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardOutput, introBytes() + weightScreenStart() + weightPrompt +
                                          crlf(c.text) + c.table +
                                          lastAnswers("60", "8", "5"))
        << c.typed;
  }
}

TEST(DialogueRun, UnixAndDosLineEndsGiveTheSameRun) {
  const auto withCr = dialogue("k100\r80\r6\r7.5\r");
  // With CR LF, the LF left over after one answer must not count as an empty answer to the next
  // question.
  for (const std::string& input : {std::string("k100\n80\n6\n7.5\n"),
                                   std::string("k100\r\n80\r\n6\r\n7.5\r\n")}) {
    const auto outcome = dialogue(input);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardOutput, withCr.standardOutput) << input;
    EXPECT_EQ(outcome.printer, withCr.printer) << input;
  }
  // Without this, the comparison of printer output above would also hold if nothing had been
  // printed in any run.
  EXPECT_FALSE(withCr.printer.empty());
}

TEST(DialogueRun, AnOverlongLineNeverPassesTheLimit) {
  // Redirected keys are always waiting, so they are typed in groups of 16: the
  // 16th group would pass 255 bytes and is refused whole, like the two after it;
  // the last 12 still fit.
  const std::string digits(300, '0');
  const auto outcome = dialogue("k" + digits + "\r60\r8\r5\r");
  EXPECT_EQ(outcome.exitCode, 0);
  // 300 digits are 18 groups and 12 more. 15 groups give 240 characters, three groups are refused,
  // and 240 + 12 = 252 is within the limit. The expected text ends at the table's heading, so only
  // that much of the output is compared.
  const std::string expected = introBytes() + weightScreenStart() + weightPrompt +
                               crlf(std::string(15 * 16 + 12, '0')) + crlf("") +
                               crlf("Rate of descent          Chute dia.");
  EXPECT_EQ(outcome.standardOutput.substr(0, expected.size()), expected);
}

TEST(DialogueRun, TheKeyAtTheIntroIsNotTypedIntoTheWeight) {
  // If the first key were also typed into the line, the echo would be "99".
  const auto outcome = dialogue("99\r60\r8\r5\r");  // '9' ends the wait; "9" is the weight
  const std::string expected = introBytes() + weightScreenStart() + weightPrompt + crlf("9");
  EXPECT_EQ(outcome.standardOutput.substr(0, expected.size()), expected);
}

}  // namespace
}  // namespace canopex::native
