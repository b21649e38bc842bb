/*
 * Runs the console as a whole on scripted keys, a memory display and a recording sink. Keys are
 * taken from the script in order, and the number remaining shows how far each call read. Output is
 * checked in the screen's cells, or in the sink when standard output is redirected. The tests also
 * follow state that outlasts a call, such as typed-ahead keys, the label row and the cursor shape.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/keys/break_key.h"

#include "console/screen/console_screen.h"
#include "console/screen/memory_display.h"
#include "tests/support/padded_row.h"
#include "tests/support/recording_sink.h"
#include "tests/support/scripted_keys.h"

namespace canopex::console {
namespace {

using testing_support::ch;
using testing_support::ext;
using testing_support::ScriptedKeys;
namespace key = testing_support::key;

using testing_support::padded;

// The console is not a member, because each test first loads its keys and picks its options. The
// parts stay reachable here for checking while the console uses them.
struct ConsoleFixture : ::testing::Test {
  MemoryDisplay display;
  ScriptedKeys keys;
  testing_support::RecordingSink sink;
};

// One poll takes at most one key, even when that key translates to nothing: Ctrl+Break uses up the
// second poll and returns an empty string, just as an empty queue does.
TEST_F(ConsoleFixture, PollTranslatesOneKeyAndIsEmptyWhenNoneIsWaiting) {
  keys = ScriptedKeys({ch('a'), ctrlBreak, ext(72), ext(141), testing_support::pause, ch(253)});
  Console console(display, keys, sink, {});
  EXPECT_EQ(console.pollKey(), "a");
  EXPECT_EQ(console.pollKey(), "");
  // The length is given because the text starts with a zero byte; 'H' is character 72, the scan
  // code of the key.
  EXPECT_EQ(console.pollKey(), std::string("\0H", 2));
  EXPECT_EQ(console.pollKey(), "");
  EXPECT_EQ(console.pollKey(), "");  // the pause: nothing waiting, nothing taken
  // The pause and character 253 are left, so the last poll did not read past the pause.
  EXPECT_EQ(keys.remaining(), 2u);
  EXPECT_EQ(display.cursorShape(), CursorShape::Hidden);
}

TEST_F(ConsoleFixture, KeyWaitEndsOnTheFirstKeyThatTranslatesAndLeavesTheRest) {
  // Ctrl+Break, an unknown extended key and character 253 do not end the wait;
  // Ctrl+C does; the key after it is typed into the next line input.
  keys = ScriptedKeys({ctrlBreak, testing_support::pause, ext(76), ch(253), testing_support::pause, ch(3),
                       ch('7'), key::enter});
  Console console(display, keys, sink, {});
  console.clearScreen();
  console.waitForKey();
  EXPECT_EQ(keys.remaining(), 2u);
  // These are the bits of 7.0 as a single. The digit was typed before the line input began, so it
  // was kept and not lost with the wait.
  EXPECT_EQ(console.readSingle("W ").bits, 0x40E00000u);
  EXPECT_EQ(console.screen().rowText(1), padded("W 7"));
}

TEST_F(ConsoleFixture, DirectOutputMovesTheCursorOnCarriageReturnAndLineFeed) {
  Console console(display, keys, sink, {});
  console.clearScreen();
  console.printLine("abc");
  console.writeText("12");
  // From row 2 the first CR LF leads to row 3, and CR LF LF after the message to row 5. The lone
  // carriage return then goes back to column 1, where 'y' overwrites 'x'.
  console.writeDirect("\r\nDivision by zero\r\n\nx\ry");
  EXPECT_EQ(console.screen().rowText(2), padded("12"));
  EXPECT_EQ(console.screen().rowText(3), padded("Division by zero"));
  EXPECT_EQ(console.screen().rowText(5), padded("y"));
  EXPECT_EQ(console.screen().cursorColumn(), 2);
  EXPECT_TRUE(sink.written.empty());

  // Behind a full row the pending move comes first, as a wrapped cursor would.
  console.clearScreen();
  // The full row owes a move to row 2, and the CR LF adds one more, so the star lands on row 3.
  console.writeText(std::string(80, '-'));
  console.writeDirect("\r\n*");
  EXPECT_EQ(console.screen().rowText(3), padded("*"));
}

// The CR and LF bytes reach the sink unchanged, and no cell is drawn.
TEST_F(ConsoleFixture, DirectOutputGoesToRedirectedStandardOutputAsItIs) {
  Console console(display, keys, sink, {.outputIsConsole = false});
  console.writeDirect("\r\n*Break*");
  EXPECT_EQ(sink.written, "\r\n*Break*");
  EXPECT_EQ(console.screen().rowText(1), padded(""));
}

// Unlike a key wait, a direct read ends on Ctrl+Break too. The last read finds the script used up
// and must return without an exception.
TEST_F(ConsoleFixture, DirectKeyIsConsumedAndEndOfInputJustEndsTheWait) {
  keys = ScriptedKeys({ctrlBreak, ch('x')});
  Console console(display, keys, sink, {});
  console.readDirectKey();
  EXPECT_EQ(keys.remaining(), 1u);
  console.discardTypeAhead();
  EXPECT_EQ(keys.remaining(), 0u);
  console.readDirectKey();
}

TEST_F(ConsoleFixture, HandBackBlanksTheLabelsAndShowsTheCursorAgain) {
  // Character 20 is Ctrl+T, which switches the labels on; Enter then ends the input with nothing
  // typed.
  keys = ScriptedKeys({ch(20), key::enter});
  Console console(display, keys, sink, {});
  console.clearScreen();
  console.readSingle("");
  ASSERT_TRUE(console.screen().keyLabelsShown());
  console.printLine("kept");
  console.handBack();
  std::string row25;
  // Read from the display's own cells and not the screen's, so the blanking is known to have
  // reached the display.
  for (const Cell& c : display.cells()[24]) row25.push_back(static_cast<char>(c.character));
  EXPECT_EQ(row25, padded(""));
  EXPECT_EQ(console.screen().rowText(2), padded("kept"));
  EXPECT_EQ(display.cursorShape(), CursorShape::Underline);
  EXPECT_EQ(display.cursorRow(), 3);
}

// Switching the labels on is a lasting setting: a later clear blanks the window but draws row 25
// again.
TEST_F(ConsoleFixture, ClearScreenAfterCtrlTKeepsTheLabels) {
  keys = ScriptedKeys({ch(20), key::enter});
  Console console(display, keys, sink, {});
  console.clearScreen();
  console.readSingle("");
  console.clearScreen();
  EXPECT_EQ(console.screen().rowText(25).substr(0, 10), "1       2 ");
  EXPECT_EQ(console.screen().rowText(1), padded(""));
}

// Each wait is told before its first key is taken and its end after its last,
// a break or the end of the input included; a refused line is one wait.
TEST_F(ConsoleFixture, WaitsAreToldAsTheyStartAndEnd) {
  // Eight keys: one for the key wait, four for the weight, as "x" is refused before "5" is
  // accepted, two for the gores up to Ctrl+C, and one for the first direct read. The second direct
  // read finds none, yet still reports its start and end.
  keys = ScriptedKeys({ch('k'), ch('x'), key::enter, ch('5'), key::enter, ch('1'), ch(3), ch('e')});
  Console console(display, keys, sink, {});
  std::vector<std::string> told;
  // Each entry holds the kind of wait, its prompt and the keys still unread. Kind 0 reports an end
  // and carries an empty prompt.
  console.tellInputWaits([&](InputWait wait, std::string_view prompt) {
    told.push_back(std::to_string(static_cast<int>(wait)) + " " + std::string(prompt) + "@" +
                   std::to_string(keys.remaining()));
  });
  console.clearScreen();
  console.waitForKey();
  EXPECT_EQ(console.readSingle("Weight ").bits, 0x40A00000u);
  EXPECT_THROW(console.readSingle("Gores "), BreakKeyPressed);
  console.readDirectKey();
  console.readDirectKey();
  EXPECT_EQ(told, (std::vector<std::string>{"1 @8", "0 @7", "2 Weight @7", "0 @3", "2 Gores @3", "0 @1",
                                            "3 @1", "0 @0", "3 @0", "0 @0"}));
}

}  // namespace
}  // namespace canopex::console
