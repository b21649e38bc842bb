/*
 * Exercises an 80 by 25 character screen held in memory, covering cursor moves, scrolling, the key
 * label row and the rule for when text starts on a new row. Rows 1 to 24 scroll as a window, while
 * row 25 stays put for the labels. Text goes in through a writer or straight into the screen, and
 * the screen passes its scrolls on to the display, so both can be counted. The last test sends the
 * output to a byte sink instead and expects the cells to stay blank.
 */
#include "console/screen/console_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/print/print_line.h"
#include "console/print/redirected_output_writer.h"
#include "console/print/screen_writer.h"
#include "console/screen/memory_display.h"
#include "tests/support/padded_row.h"
#include "tests/support/recording_sink.h"

namespace canopex::console {
namespace {

// Row texts are compared at full width, trailing blanks included, so an empty row equals 80 spaces
// and not an empty string.
const std::string blankRow(80, ' ');
// Ten labels of eight columns each make exactly 80 characters; "10" takes one blank fewer to keep
// its width.
const std::string labelRow =
    "1       2       3       4       5       6       7       8       9       10      ";

using testing_support::padded;

// The order of the members matters: the screen is built on the display and the writer on the
// screen, so each must exist before the next.
struct ScreenFixture : ::testing::Test {
  MemoryDisplay display;
  ConsoleScreen screen{display};
  ScreenWriter writer{screen};

  // Expects the cursor at row 1, column 1. The line end after "row 24" scrolls once, so "row 2"
  // ends up on top and row 24 is blank.
  void fillRows() {
    for (int r = 1; r <= 24; ++r) printLine(writer, "row " + std::to_string(r));
  }
};

// The 80th character leaves the line move pending, and the line end uses up that move instead of
// adding a second one. The cursor therefore lands on row 2, not row 3.
TEST_F(ScreenFixture, EightyCharacterLineFillsTheRowAndItsLineEndMovesOneRow) {
  const std::string line(80, 'x');
  printLine(writer, line);
  EXPECT_EQ(screen.rowText(1), line);
  EXPECT_EQ(screen.rowText(2), blankRow);
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);

  // On the window's last row the same line end costs exactly one scroll: the text moves up to row
  // 23 and the cursor stays on 24.
  screen.setCursor(24, 1);
  printLine(writer, line);
  EXPECT_EQ(screen.scrollCount(), 1);
  EXPECT_EQ(display.scrollCount(), 1);
  EXPECT_EQ(screen.rowText(23), line);
  EXPECT_EQ(screen.rowText(24), blankRow);
  EXPECT_EQ(screen.cursorRow(), 24);
}

// Column 81 stands for a full row whose move is still owed. The row number changes only when 'c'
// arrives, which then takes column 1 of row 4.
TEST_F(ScreenFixture, WritingPastColumnEightyLeavesTheMovePendingUntilTheNextCharacter) {
  screen.writeChar('a');
  screen.setCursor(3, 80);
  screen.writeChar('b');
  EXPECT_EQ(screen.cursorColumn(), 81);
  EXPECT_EQ(screen.cursorRow(), 3);
  screen.writeChar('c');
  EXPECT_EQ(screen.cell(3, 80).character, 'b');
  EXPECT_EQ(screen.cell(4, 1).character, 'c');
  EXPECT_EQ(screen.cell(4, 1).attribute, normalAttribute);
  EXPECT_EQ(screen.cursorColumn(), 2);
}

// Both passes share one screen, so each must clear it first to bring the cursor home for the fill.
// The scroll may touch neither a blank row 25 nor a labelled one.
TEST_F(ScreenFixture, ScrollingAtRowTwentyFourKeepsRowTwentyFive) {
  for (const bool labels : {false, true}) {
    screen.clearScreen();
    screen.setKeyLabelsShown(labels);
    fillRows();
    EXPECT_EQ(screen.rowText(1), padded("row 2"));
    EXPECT_EQ(screen.rowText(23), padded("row 24"));
    EXPECT_EQ(screen.rowText(24), blankRow);
    EXPECT_EQ(screen.rowText(25), labels ? labelRow : blankRow);
    EXPECT_EQ(screen.cursorRow(), 24);
  }
}

// A line end from row 25 has to scroll the window as it would from row 24; otherwise text could
// run into the label row.
TEST_F(ScreenFixture, CursorOnRowTwentyFiveCountsAsRowTwentyFour) {
  screen.setCursor(25, 5);
  screen.endLine();
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.scrollCount(), 1);
  EXPECT_EQ(screen.rowText(25), blankRow);
}

// The row reads as 24 at once, but a scroll is owed for the true position. The first write pays
// it, and the second must not pay it again.
TEST(ConsoleScreenStart, CursorFoundOnRowTwentyFiveScrollsOnceAtTheFirstWrite) {
  MemoryDisplay display;
  ConsoleScreen screen(display, 25, 1);
  EXPECT_EQ(screen.cursorRow(), 24);
  screen.writeChar('z');
  EXPECT_EQ(display.scrollCount(), 1);
  EXPECT_EQ(screen.cell(24, 1).character, 'z');
  screen.writeChar('y');
  EXPECT_EQ(display.scrollCount(), 1);
}

TEST_F(ScreenFixture, ClearScreenBlanksTheWindowAndRedrawsTheLabels) {
  fillRows();
  screen.setKeyLabelsShown(true);
  EXPECT_EQ(screen.rowText(25), labelRow);
  screen.clearScreen();
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(screen.rowText(r), blankRow) << r;
  EXPECT_EQ(screen.rowText(25), labelRow);
  EXPECT_TRUE(screen.keyLabelsShown());
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  // The cells are indexed from zero, so index 24 is row 25.
  for (const Cell& c : screen.cells()[24]) EXPECT_EQ(c.attribute, normalAttribute);

  screen.setKeyLabelsShown(false);
  screen.clearScreen();
  EXPECT_EQ(screen.rowText(25), blankRow);
}

TEST_F(ScreenFixture, EmptyLineAtColumnOneMovesOneRowAndWritesNothing) {
  printLine(writer, "");
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.rowText(1), blankRow);
}

// A cursor column, a text length, and whether a line end must come before the text. Column 81 is
// the pending position behind a full row.
struct FitCase {
  int column;
  std::size_t length;
  bool lineEndFirst;
};

// From column c there are 81 - c columns left: at column 41, 40 characters fit and 41 do not.
// Column 1 is the exception, where even 300 characters stay, since a fresh row would give them no
// more room.
TEST_F(ScreenFixture, FitRuleMovesOnlyTextsThatDoNotFitTheRestOfTheRow) {
  const FitCase cases[] = {
      {1, 80, false}, {1, 300, false}, {2, 79, false}, {2, 80, true},
      {41, 40, false}, {41, 41, true}, {80, 1, false}, {80, 2, true},  {81, 0, false},
      {81, 1, true},
  };
  for (const FitCase& c : cases) {
    screen.setCursor(5, c.column);
    EXPECT_EQ(writer.lineEndNeededBefore(c.length), c.lineEndFirst)
        << "column " << c.column << " length " << c.length;
  }
  // A line that does not fit starts on the next row.
  screen.setCursor(5, 75);
  // Columns 75 to 80 hold six characters and the text has seven, so it moves to row 6 and its own
  // line end leads to row 7.
  printLine(writer, "abcdefg");
  EXPECT_EQ(screen.rowText(6), padded("abcdefg"));
  EXPECT_EQ(screen.cursorRow(), 7);
}

// A run of text goes into the cells as its characters one by one would: the
// same cells, cursor, scrolls and presents, across row ends, the window's
// bottom (many times round the window's rows) and a pending line move.
TEST(ConsoleScreenText, ARunOfTextIsWrittenAsItsCharactersOneByOne) {
  struct Case {
    int row, column;
    std::size_t length;
  };
  // From row 24, column 70, 200 characters put 11 in that row and 189 in three more, giving three
  // scrolls. The last case needs 60 further rows from row 20, four of them without scrolling, so
  // it scrolls 56 times.
  for (const Case c : {Case{1, 1, 0}, Case{5, 10, 3}, Case{5, 10, 4}, Case{5, 10, 6}, Case{5, 10, 9},
                       Case{3, 1, 79}, Case{3, 1, 80}, Case{3, 1, 81}, Case{24, 70, 200}, Case{24, 81, 5},
                       Case{24, 78, 3}, Case{20, 40, 80 * 60 + 7}}) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " " + std::to_string(c.length));
    std::string text;
    // The alphabet's 26 letters do not divide 80, so neighbouring full rows differ and a row put
    // in the wrong place shows.
    for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    MemoryDisplay byCharacter, byRun;
    ConsoleScreen one(byCharacter), run(byRun);
    // Both screens start with the same numbered rows, placed by cursor so that the setup itself
    // does not scroll.
    for (ConsoleScreen* screen : {&one, &run}) {
      for (int r = 1; r <= 24; ++r) {
        screen->setCursor(r, 1);
        for (const char ch : "row " + std::to_string(r)) screen->writeChar(static_cast<std::uint8_t>(ch));
      }
      screen->setCursor(c.row, c.column);
    }
    for (const char ch : text) one.writeChar(static_cast<std::uint8_t>(ch));
    run.writeText(text);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(run.rowText(r), one.rowText(r)) << "row " << r;
    EXPECT_EQ(run.cursorRow(), one.cursorRow());
    EXPECT_EQ(run.cursorColumn(), one.cursorColumn());
    EXPECT_EQ(run.scrollCount(), one.scrollCount());
    EXPECT_EQ(byRun.scrollCount(), byCharacter.scrollCount());
    EXPECT_EQ(byRun.presentCount(), byCharacter.presentCount());
  }
}

// The fit is judged by the column reached in the output, not by the screen's cursor, which never
// moves here.
TEST(RedirectedOutputWriter, WritesBytesWithCrLfAndFitsByTheOutputColumn) {
  MemoryDisplay display;
  ConsoleScreen screen(display);
  testing_support::RecordingSink sink;
  RedirectedOutputWriter writer(screen, sink);

  printLine(writer, "Slow");
  // 75 characters from column 1 lead to column 76, leaving five columns: a length of 5 fits and 6
  // does not. The eight characters of "too long" therefore get a CR LF in front.
  writer.writeText(std::string(75, '-'));
  EXPECT_EQ(writer.outputColumn(), 76);
  EXPECT_FALSE(writer.lineEndNeededBefore(5));
  EXPECT_TRUE(writer.lineEndNeededBefore(6));
  printLine(writer, "too long");
  EXPECT_EQ(sink.written, "Slow\r\n" + std::string(75, '-') + "\r\ntoo long\r\n");
  EXPECT_EQ(writer.outputColumn(), 1);
  // Nothing of it reaches the cells.
  EXPECT_EQ(screen.rowText(1), blankRow);
  EXPECT_EQ(screen.cursorRow(), 1);
}

}  // namespace
}  // namespace canopex::console
