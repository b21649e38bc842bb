/*
 * Checks how Console::readSingle() turns a typed line into a number, what it shows when it refuses
 * one, and where it leaves the cursor. Keys are queued before the call, because one call keeps
 * asking until a line is accepted or an exception ends it. Results are compared as the bit
 * patterns of single-precision values, so a wrong rounding or sign can't pass unnoticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/keys/break_key.h"
#include "console/screen/console_screen.h"
#include "console/screen/memory_display.h"
#include "tests/support/padded_row.h"
#include "tests/support/recording_sink.h"
#include "tests/support/scripted_keys.h"

namespace canopex::console {
namespace {

using testing_support::ScriptedKeys;

using testing_support::padded;

// These are 14 characters, so typed text starts in column 15.
constexpr char prompt[] = "Diameter (cm) ";

struct NumericInputFixture : ::testing::Test {
  MemoryDisplay display;
  ScriptedKeys keys;
  testing_support::RecordingSink sink;

  // Takes count rows from row from on, counted from 1 as on the screen.
  std::vector<std::string> rows(const Console& console, int from, int count) {
    std::vector<std::string> shown;
    for (int r = from; r < from + count; ++r) shown.push_back(console.screen().rowText(r));
    return shown;
  }
};

struct RefusalCase {
  const char* typed;
  std::vector<std::string> messages;  // the rows between the empty row and the new prompt
};

TEST_F(NumericInputFixture, RefusedLineShowsItsMessagesAndAsksAgain) {
  const RefusalCase cases[] = {
      {"abc", {"Redo from start"}},
      {"150 cm", {"Redo from start"}},
      {"1E39", {"Overflow", "Redo from start"}},
      {"150.5%", {"Type mismatch", "Redo from start"}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.typed);
    keys = ScriptedKeys();
    keys.type(c.typed).press(testing_support::key::enter).type("80").stop();
    Console console(display, keys, sink, {});
    console.clearScreen();
    // The empty line uses up row 1, so the prompt appears on row 2, where the comparison below
    // starts.
    console.printLine("");
    // The second answer is not entered yet: the script ends while it is typed.
    EXPECT_THROW(console.readSingle(prompt), EndOfInput);

    // For "1E39", which is beyond the range of a single, the rows are the typed line, an empty
    // row, "Overflow", "Redo from start" and the new prompt with "80": rows 2 to 6.
    std::vector<std::string> expected = {padded(std::string(prompt) + c.typed), padded("")};
    for (const std::string& m : c.messages) expected.push_back(padded(m));
    expected.push_back(padded(std::string(prompt) + "80"));
    EXPECT_EQ(rows(console, 2, static_cast<int>(expected.size())), expected);
    EXPECT_TRUE(sink.written.empty());
  }
}

struct AcceptCase {
  const char* typed;
  std::uint32_t bits;
};

// An empty or blank line counts as 0, and blanks between digits are dropped, so "1 0 0" is 100.
// "&HFFFF%" is read as a 16-bit signed integer and gives -1.
TEST_F(NumericInputFixture, AcceptedLineIsStoredAndEndsItsRow) {
  const AcceptCase cases[] = {
      {"", 0x00000000}, {"   ", 0x00000000}, {"1 0 0", 0x42C80000}, {"80", 0x42A00000},
      {"-12.75", 0xC14C0000}, {"&HFFFF%", 0xBF800000},
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.typed);
    keys = ScriptedKeys();
    keys.type(c.typed).press(testing_support::key::enter);
    Console console(display, keys, sink, {});
    console.clearScreen();
    EXPECT_EQ(console.readSingle(prompt).bits, c.bits);
    EXPECT_EQ(console.screen().rowText(1), padded(std::string(prompt) + c.typed));
    EXPECT_EQ(console.screen().cursorRow(), 2);
    EXPECT_EQ(console.screen().cursorColumn(), 1);
  }
}

TEST_F(NumericInputFixture, AfterAWrappedLineTheNextOutputStartsBelowTheCursorsRow) {
  // The text wraps, so its last four characters, three blanks and the "5", are on row 2. Home
  // takes the cursor back to row 1 before Enter.
  keys.type(std::string(69, ' ') + "5").press(testing_support::key::home).press(testing_support::key::enter);
  Console console(display, keys, sink, {});
  console.clearScreen();
  EXPECT_EQ(console.readSingle(prompt).bits, 0x40A00000u);  // 14 + 70 characters: two rows
  EXPECT_EQ(console.screen().cursorRow(), 2);
  console.printLine("next");
  // The output starts on row 2, not below the text, and the four letters of "next" cover the four
  // wrapped characters exactly.
  EXPECT_EQ(console.screen().rowText(2), padded("next"));
}

TEST_F(NumericInputFixture, RedirectedOutputGetsPromptsMessagesAndTypedLines) {
  keys.type("abc").press(testing_support::key::enter).type("1E39").press(testing_support::key::enter);
  keys.type("8").press(testing_support::key::backspace).type("80").press(testing_support::key::enter);
  Console console(display, keys, sink, {.outputIsConsole = false});
  console.clearScreen();
  EXPECT_EQ(console.readSingle(prompt).bits, 0x42A00000u);
  // A typed line goes out as it stands at Enter, so the "8" that was erased does not appear.
  EXPECT_EQ(sink.written,
            "Diameter (cm) abc\r\n\r\nRedo from start\r\n"
            "Diameter (cm) 1E39\r\n\r\nOverflow\r\nRedo from start\r\n"
            "Diameter (cm) 80\r\n");
  // The screen shows only the echo, one typed line per row.
  EXPECT_EQ(console.screen().rowText(1), padded("abc"));
  EXPECT_EQ(console.screen().rowText(2), padded("1E39"));
  EXPECT_EQ(console.screen().rowText(3), padded("80"));
  EXPECT_EQ(console.screen().cursorRow(), 4);
}

TEST_F(NumericInputFixture, BreakLeavesTheTypedTextAndTheTargetUntouched) {
  keys.type("12").press(testing_support::key::home).press(KeyEvent{3, 46});
  Console console(display, keys, sink, {});
  console.clearScreen();
  // The break leaves by exception, so no number is returned. The cursor first moves from Home to
  // behind the text, column 14 + 2 + 1.
  EXPECT_THROW(console.readSingle(prompt), BreakKeyPressed);
  EXPECT_EQ(console.screen().rowText(1), padded("Diameter (cm) 12"));
  EXPECT_EQ(console.screen().cursorColumn(), 17);
}

}  // namespace
}  // namespace canopex::console
