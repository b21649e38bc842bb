/*
 * Drives a LineEditor with scripted keys over an in-memory display and checks what it leaves
 * behind: the text, the cursor index, the rows and cursor of the screen, and the bells. Scripts
 * are lists of Pieces that script() flattens into key events and pauses, which reach readLine()
 * through ScriptedKeys and a KeyboardReader. The text starts where the screen's cursor stands, so
 * a prompt has to be written before the read. The screen holds what has been written, but the
 * display's cells and cursor hold what was last presented; a test that looks at those needs a
 * pause in its script before Enter.
 */
#include "console/input/line_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console/keys/break_key.h"
#include "console/keys/keyboard_reader.h"
#include "console/screen/memory_display.h"
#include "tests/support/padded_row.h"
#include "tests/support/recording_sink.h"
#include "tests/support/scripted_keys.h"

namespace canopex::console {
namespace {

using testing_support::ch;
using testing_support::ext;
using testing_support::ScriptedKeys;
using testing_support::ScriptItem;
namespace key = testing_support::key;

// One piece of a key script: typed text, one key, or a pause of the typist.
struct Piece {
  // Copies the characters up to the first NUL, so the c_str() of a temporary string can be passed
  // within one script() call.
  Piece(const char* typed) : text(typed) {}  // NOLINT: scripts read better without braces
  Piece(KeyEvent k) : isKey(true), keyEvent(k) {}  // NOLINT
  static Piece pause() { return Piece(); }
  std::string text;
  bool isKey = false;
  KeyEvent keyEvent{};
  bool isPause = false;

 private:
  // A default-made Piece means a pause; being private, it can't come from an empty pair of braces
  // in a script.
  Piece() : isPause(true) {}
};

// Flattens the pieces in order into single items: "150" followed by key::left becomes four, three
// characters and one key.
std::vector<ScriptItem> script(std::initializer_list<Piece> pieces) {
  std::vector<ScriptItem> items;
  for (const Piece& p : pieces) {
    if (p.isPause) {
      items.emplace_back(testing_support::pause);
    } else if (p.isKey) {
      items.emplace_back(p.keyEvent);
    } else {
      // The cast keeps bytes above 127 positive where char is signed, so '\xe0' goes in as 224.
      for (const char c : p.text) items.emplace_back(ch(static_cast<std::uint8_t>(c)));
    }
  }
  return items;
}

const Piece waitHere = Piece::pause();
// The code is the letter's own minus 64: 'H' is 72 and gives 8, '\\' is 92 and gives 28. Letters
// must be upper case, since 'h' would give 40, an ordinary character.
constexpr KeyEvent ctrl(char letter) { return KeyEvent{static_cast<std::uint8_t>(letter - '@'), 0}; }

using testing_support::padded;

constexpr char prompt[] = "P> ";
constexpr int promptEnd = 4;  // the column after the prompt

// Members are built in the order they are declared, and the later ones are built on the earlier:
// screen on display, keyboard on keys, editor on screen, keyboard and sink. Keep that order when
// adding to them.
struct EditorFixture : ::testing::Test {
  MemoryDisplay display;
  ConsoleScreen screen{display};
  testing_support::RecordingSink sink;
  ScriptedKeys keys;
  KeyboardReader keyboard{keys};
  LineEditor editor{screen, keyboard, sink};

  void writePrompt(std::string_view text = prompt) {
    for (const char c : text) screen.writeChar(static_cast<std::uint8_t>(c));
  }
  // Assigns the new script into the existing keys object, because keyboard was built on that one.
  // Leftover items of an earlier script are dropped, while the screen, its cursor and the bell
  // count carry over from one run to the next.
  std::string run(std::vector<ScriptItem> items) {
    keys = ScriptedKeys(std::move(items));
    return editor.readLine();
  }
};

// index is the cursor's place in the text at Enter, counted from 0, so it equals the text's length
// when the cursor is behind the last character. bells counts only the rings of this case.
struct EditorCase {
  const char* name;
  std::vector<ScriptItem> keys;  // Enter is added at the end
  std::string text;
  std::size_t index;
  int bells = 0;
};

// Typing overwrites unless Ins or Ctrl+R has switched to inserting, which is why Home and then "9"
// turns "123" into "923". Tab goes to the next multiple of 8: from index 8 it fills up to 16, so
// the "x" after it leaves the cursor at 17. Word moves stop at the first character of a word: in
// "ab,cd. " Ctrl+B passes the blank and the period and stops at the "c", index 3.
TEST_F(EditorFixture, EveryKeyOfTheTableLeavesItsTextCursorAndRow) {
  const std::vector<EditorCase> cases = {
      {"typing", script({"150"}), "150", 3},
      {"Backspace", script({"123", key::backspace}), "12", 2},
      {"Ctrl+H", script({"123", ctrl('H')}), "12", 2},
      {"Backspace at index 0 deletes the first character",
       script({"12", key::home, key::backspace}), "2", 0},
      {"Backspace on the empty text", script({key::backspace}), "", 0},
      {"Backspace in the middle", script({"1234", key::left, key::left, key::backspace}), "134", 1},
      {"Del", script({"123", key::home, key::del}), "23", 0},
      {"Del at the end", script({"12", key::del}), "12", 2},
      {"Esc", script({"123", key::esc, "4"}), "4", 1},
      {"Ctrl+U", script({"123", key::left, ctrl('U')}), "", 0},
      {"Ctrl+E", script({"12345", key::left, key::left, ctrl('E')}), "123", 3},
      {"Ctrl+End", script({"12345", key::home, key::right, key::ctrlEnd}), "1", 1},
      {"Left", script({"12", key::left, "9"}), "19", 2},
      {"Left at index 0", script({"12", key::home, key::left}), "12", 0},
      {"Ctrl+]", script({"12", ctrl(']'), ctrl(']'), ctrl(']')}), "12", 0},
      {"Right", script({"123", key::home, key::right}), "123", 1},
      {"Right at the end types a blank", script({"12", key::right, "3"}), "12 3", 4},
      {"Ctrl+backslash", script({"1", ctrl('\\')}), "1 ", 2},
      {"Home", script({"123", key::home, "9"}), "923", 1},
      {"Ctrl+K", script({"123", ctrl('K')}), "123", 0},
      {"End", script({"123", key::home, key::end, "4"}), "1234", 4},
      {"Ctrl+N", script({"123", key::home, ctrl('N')}), "123", 3},
      {"Ctrl+Left", script({"ab  cd", key::ctrlLeft}), "ab  cd", 4},
      {"Ctrl+Left twice", script({"ab  cd", key::ctrlLeft, key::ctrlLeft}), "ab  cd", 0},
      {"Ctrl+B over trailing separators", script({"ab,cd. ", ctrl('B')}), "ab,cd. ", 3},
      {"Ctrl+Right", script({"ab  cd ef", key::home, key::ctrlRight}), "ab  cd ef", 4},
      {"Ctrl+F twice", script({"ab  cd ef", key::home, ctrl('F'), ctrl('F')}), "ab  cd ef", 7},
      {"Ctrl+Right at the last word", script({"ab cd", key::left, key::ctrlRight}), "ab cd", 5},
      {"Tab at index 3", script({"abc", key::tab}), "abc     ", 8},
      {"Tab at index 0", script({ctrl('I')}), "        ", 8},
      {"Tab at index 8", script({"12345678", key::tab, "x"}), "12345678        x", 17},
      {"Ins then typing inserts", script({"125", key::left, key::ins, "34"}), "12345", 4},
      {"Ctrl+R", script({"15", key::left, ctrl('R'), "234"}), "12345", 4},
      {"Ins twice is overwrite", script({"125", key::left, key::ins, key::ins, "3"}), "123", 3},
      {"Tab inserts in insert mode", script({"ab", key::home, key::ins, key::tab}), "        ab", 8},
      {"Home ends insert mode", script({"125", key::ins, key::home, "9"}), "925", 1},
      {"F1 ends insert mode", script({"13", key::left, key::ins, key::f1, "2"}), "12", 2},
      {"Ctrl+J ends insert mode", script({"13", key::left, key::ins, ctrl('J'), "2"}), "12", 2},
      {"Del keeps insert mode", script({"135", key::home, key::ins, key::del, "2"}), "235", 1},
      {"Backspace keeps insert mode", script({"1x3", key::left, key::ins, key::backspace, "2"}),
       "123", 2},
      {"bell and discarded keys keep insert mode",
       script({"13", key::left, key::ins, key::up, ctrl('G'), ch(253), ext(76), "2"}), "123", 2, 2},
      {"Ctrl+T keeps insert mode", script({"13", key::left, key::ins, ctrl('T'), ctrl('T'), "2"}),
       "123", 2},
      {"nothing keys", script({"12", key::f1, key::f12, ext(60), ext(133), ctrl('J')}), "12", 2},
      {"bell keys",
       script({"12", key::up, key::down, key::pgUp, key::pgDn, key::ctrlHome, ext(132), ext(118),
               ext(15), ext(114), ext(3), ext(30), ext(120), ext(131), ext(84), ext(113),
               ext(135), ext(140), ctrl('G'), ctrl('L'), ctrl('^'), ctrl('_')}),
       "12", 2, 21},
      {"discarded keys", script({"1", ch(253), ext(76), ext(141), ext(28), ext(200), "2"}), "12", 2},
      {"control characters typed as themselves",
       script({ctrl('A'), ctrl('D'), ctrl('O'), ctrl('P'), ctrl('Q'), ctrl('S'), ctrl('V'),
               ctrl('W'), ctrl('X'), ctrl('Y'), ctrl('Z')}),
       "\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19\x1a", 11},
      {"high characters", script({"\xe0\xff\x80 "}), "\xe0\xff\x80 ", 4},
      {"Enter in the middle keeps the whole text", script({"12345", key::home, key::right}),
       "12345", 1},
      {"Ctrl+M accepts", script({"7", ctrl('M'), "8"}), "7", 1},
  };
  for (const EditorCase& c : cases) {
    SCOPED_TRACE(c.name);
    screen.clearScreen();
    writePrompt();
    // One display serves the whole table and its count keeps growing, so a case is judged by the
    // difference.
    const int bellsBefore = display.bellCount();
    std::vector<ScriptItem> items = c.keys;
    items.emplace_back(key::enter);
    EXPECT_EQ(run(items), c.text);
    EXPECT_EQ(editor.cursorIndex(), c.index);
    // Several cases press Enter while still inserting, so this also shows that accepting a line
    // ends insert mode.
    EXPECT_FALSE(editor.insertMode());
    EXPECT_EQ(display.bellCount() - bellsBefore, c.bells);
    // Compares the row at its full width, so a character left over from a longer text would show
    // up as well.
    EXPECT_EQ(screen.rowText(1), padded(prompt + c.text));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), promptEnd + static_cast<int>(c.index));
    EXPECT_EQ(screen.cursorShape(), CursorShape::Hidden);
  }
}

TEST_F(EditorFixture, ShorterTextLeavesNoCharactersOfTheLongerOneBehind) {
  writePrompt();
  // Home and Del remove the "1", then End and two Backspaces remove the "9" and the "8".
  run(script({"123456789", key::home, key::del, key::end, key::backspace, key::backspace,
              key::enter}));
  EXPECT_EQ(editor.text(), "234567");
  EXPECT_EQ(screen.rowText(1), padded("P> 234567"));

  // Deleting pulls the next row's characters back and blanks what is left
  // there; the end then rests in column 81 and is shown on the next row.
  screen.clearScreen();
  writePrompt();
  // The prompt takes columns 1 to 3, so the 77 letters fill row 1 and "bc" starts row 2. Two
  // deletions leave 77 characters, which end exactly in column 80.
  run(script({(std::string(77, 'a') + "bc").c_str(), key::home, key::del, key::del, key::end,
              waitHere, key::enter}));
  EXPECT_EQ(screen.rowText(1), "P> " + std::string(75, 'a') + "bc");
  EXPECT_EQ(screen.rowText(2), padded(""));
  EXPECT_EQ(display.cursorRow(), 2);
  EXPECT_EQ(display.cursorColumn(), 1);
}

TEST_F(EditorFixture, TheTwoHundredFiftySixthCharacterRingsTheBellAndIsRefused) {
  writePrompt();
  const std::string full(255, 'a');
  // The pause separates "b" from the full text, so it is tried alone as character 256 and only it
  // is refused.
  run(script({full.c_str(), waitHere, "b", key::enter}));
  EXPECT_EQ(editor.text(), full);
  EXPECT_EQ(display.bellCount(), 1);

  // Typed without a pause, the last group of 16 would pass the limit as a
  // whole and is refused as a whole.
  screen.clearScreen();
  // 256 characters make 16 groups; 15 of them give 240, and the last would reach 256. The bell
  // count of 2 includes the ring from the first run.
  run(script({(full + "b").c_str(), key::enter}));
  EXPECT_EQ(editor.text(), std::string(240, 'a'));
  EXPECT_EQ(display.bellCount(), 2);

  // At the limit, Right and Tab ring the bell too; editing keys still work.
  screen.clearScreen();
  // Right and Tab at the end would add blanks, so they are refused with one ring apiece, taking
  // the count from 2 to 4. Backspace then makes room for the "c".
  run(script({full.c_str(), waitHere, key::right, key::tab, key::backspace, "c", key::enter}));
  EXPECT_EQ(editor.text(), std::string(254, 'a') + "c");
  EXPECT_EQ(display.bellCount(), 4);
}

TEST_F(EditorFixture, TypedCharactersAreWrittenWhenNoFurtherKeyIsWaiting) {
  writePrompt();
  // Three pauses give three presents. Ins is pressed between them, so the shapes go from overwrite
  // to insert and back.
  run(script({"abc", waitHere, key::ins, waitHere, key::ins, waitHere, key::enter}));
  // The first wait already shows the text typed before it, and each wait shows
  // the cursor of the mode then in force.
  const std::vector<CursorShape> shapes = {CursorShape::Underline, CursorShape::HalfBlock,
                                           CursorShape::Underline};
  EXPECT_EQ(display.presentedShapes(), shapes);
  std::string shown;
  // The display's rows are indexed from 0, while rowText() counts from 1: cells()[0] is row 1.
  for (const Cell& c : display.cells()[0]) shown.push_back(static_cast<char>(c.character));
  EXPECT_EQ(shown, padded("P> abc"));
  EXPECT_EQ(display.cursorColumn(), promptEnd + 3);
}

TEST_F(EditorFixture, PromptFillingItsRowStartsTheTextOnTheNextRow) {
  const std::string longPrompt(80, '>');
  writePrompt(longPrompt);
  // Column 81 means that the row is full but the cursor has not wrapped yet; the editor has to
  // resolve this before it fixes its start row.
  ASSERT_EQ(screen.cursorColumn(), 81);
  run(script({"42", key::enter}));
  EXPECT_EQ(screen.rowText(1), longPrompt);
  EXPECT_EQ(screen.rowText(2), padded("42"));
  EXPECT_EQ(editor.startRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 3);

  // On row 24 the window scrolls first.
  screen.clearScreen();
  screen.setCursor(24, 1);
  writePrompt(longPrompt);
  run(script({"7", key::enter}));
  // Scrolling moves the prompt from row 24 to row 23 and leaves row 24 free for the text.
  EXPECT_EQ(screen.scrollCount(), 1);
  EXPECT_EQ(screen.rowText(23), longPrompt);
  EXPECT_EQ(screen.rowText(24), padded("7"));
}

TEST_F(EditorFixture, TextEndingInColumnEightyPutsTheCursorOnTheNextRow) {
  writePrompt();
  screen.setCursor(2, 1);
  screen.writeChar('Z');  // stale content where the cursor comes to rest
  // Back to the place behind the prompt, since writing the 'Z' moved the cursor away.
  screen.setCursor(1, promptEnd);
  const std::string text(77, '9');
  run(script({text.c_str(), waitHere, key::enter}));
  EXPECT_EQ(screen.rowText(1), "P> " + text);
  EXPECT_EQ(screen.cell(2, 1).character, ' ');
  EXPECT_EQ(display.cursorRow(), 2);
  EXPECT_EQ(display.cursorColumn(), 1);

  // Left from column 1 goes back to column 80 of the row above.
  screen.clearScreen();
  writePrompt();
  // The 79 characters leave the cursor at index 79. Three steps left give index 76, and 4 + 76 is
  // column 80 of row 1; index 77 is already column 1 of row 2.
  run(script({(text + "ab").c_str(), key::left, key::left, key::left, waitHere, key::enter}));
  EXPECT_EQ(display.cursorRow(), 1);
  EXPECT_EQ(display.cursorColumn(), 80);
  EXPECT_EQ(screen.rowText(2), padded("ab"));
}

TEST_F(EditorFixture, TextEndingInColumnEightyOfRowTwentyFourScrollsTheWindow) {
  screen.setKeyLabelsShown(true);
  screen.setCursor(24, 1);
  writePrompt();
  // 3 + 77 characters fill row 24, so the cursor's resting place below it needs a scroll. The key
  // labels on row 25 must stay where they are.
  run(script({std::string(77, 'x').c_str(), key::enter}));
  EXPECT_EQ(screen.scrollCount(), 1);
  EXPECT_EQ(screen.rowText(23), "P> " + std::string(77, 'x'));
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.rowText(25).substr(0, 3), "1  ");
}

TEST(LineEditorStart, CursorFoundOnRowTwentyFiveKeepsTextAndCursorTogether) {
  // The window scrolls at the first write, after the cursor was already put on
  // row 24: the text stays on row 24 and the cursor with it.
  MemoryDisplay display;
  // Starts the cursor on row 25, which the fixture's screen does not do, so this test builds its
  // own objects.
  ConsoleScreen screen(display, 25, 1);
  testing_support::RecordingSink sink;
  ScriptedKeys keys(script({"12", waitHere, key::left}));
  keys.press(key::enter);
  KeyboardReader keyboard(keys);
  LineEditor editor(screen, keyboard, sink);
  EXPECT_EQ(editor.readLine(), "12");
  EXPECT_EQ(display.scrollCount(), 1);
  EXPECT_EQ(screen.rowText(24), padded("12"));
  EXPECT_EQ(screen.cursorRow(), 24);
  // There is no prompt, so index 1 after the Left is column 2.
  EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST_F(EditorFixture, LongTextFollowsTheScrolledWindow) {
  screen.setCursor(24, 1);
  writePrompt();
  const std::string text = std::string(100, 'a') + "b";
  // 3 + 101 characters need two rows, so the window scrolls while they are typed and the start row
  // goes from 24 to 23. Home has to use the new start row, or the "c" would land in the wrong row.
  run(script({text.c_str(), key::home, "c", key::enter}));
  EXPECT_EQ(editor.startRow(), 23);
  EXPECT_EQ(screen.rowText(23), padded("P> c" + std::string(76, 'a')));
  // The "c" replaced one of the 100 letters; 76 of the other 99 fit on row 23, which leaves 23 and
  // the "b".
  EXPECT_EQ(screen.rowText(24), padded(std::string(23, 'a') + "b"));
  EXPECT_EQ(screen.cursorRow(), 23);
  EXPECT_EQ(screen.cursorColumn(), 5);
}

TEST_F(EditorFixture, EnterOnAnEarlierRowLeavesTheCursorWhereItWas) {
  writePrompt();
  run(script({std::string(100, '5').c_str(), key::home, key::right, key::enter}));
  EXPECT_EQ(editor.text(), std::string(100, '5'));
  // Enter does not move the cursor to the end of the text, which is on row 2. The caller has to
  // start its next output from this position.
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), promptEnd + 1);
}

TEST_F(EditorFixture, CtrlTShowsAndHidesTheKeyLabelsAtOnce) {
  writePrompt();
  // The pause comes right after Ctrl+T, so the display must show the labels before another
  // character is typed.
  run(script({"1", ctrl('T'), waitHere, "2", key::enter}));
  std::string shownRow25;
  for (const Cell& c : display.cells()[24]) shownRow25.push_back(static_cast<char>(c.character));
  EXPECT_EQ(shownRow25, padded("1       2       3       4       5       6       7       8       9       10"));
  EXPECT_TRUE(screen.keyLabelsShown());
  EXPECT_EQ(editor.text(), "12");
  EXPECT_EQ(screen.cursorColumn(), promptEnd + 2);

  // No new prompt is written: this read starts where the last one left the cursor and only
  // switches the labels off again.
  run(script({ctrl('T'), key::enter}));
  EXPECT_FALSE(screen.keyLabelsShown());
  EXPECT_EQ(screen.rowText(25), padded(""));
}

TEST_F(EditorFixture, BreakKeysLeaveTheCursorBehindTheText) {
  for (const KeyEvent breakKey : {ctrl('C'), ctrlBreak}) {
    screen.clearScreen();
    writePrompt();
    // The "3" is inserted at index 0, so the break arrives with the cursor at index 1, not yet
    // behind the text.
    keys = ScriptedKeys(script({"12", key::home, key::ins, "3", breakKey, "4", key::enter}));
    EXPECT_THROW(editor.readLine(), BreakKeyPressed);
    EXPECT_EQ(editor.text(), "312");
    EXPECT_FALSE(editor.insertMode());
    EXPECT_EQ(screen.rowText(1), padded("P> 312"));
    EXPECT_EQ(screen.cursorColumn(), promptEnd + 3);
    // The "4" and Enter are still waiting: nothing behind the break key was read.
    EXPECT_EQ(keys.remaining(), 2u);
  }
}

TEST_F(EditorFixture, EndOfConsoleInputEndsTheRunQuietly) {
  writePrompt();
  // With no Enter in the script, the keys run out in the middle of the line and the exception
  // passes through readLine().
  keys = ScriptedKeys(script({"12"}));
  EXPECT_THROW(editor.readLine(), EndOfInput);
}

}  // namespace
}  // namespace canopex::console
