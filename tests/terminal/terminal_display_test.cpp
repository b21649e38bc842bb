#include "terminal/terminal_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "terminal/cp437_glyphs.h"
#include "tests/support/model_terminal_port.h"
#include "tests/support/terminal_model.h"

namespace canopex::terminal {
namespace {

using testing_support::ModelCell;
using testing_support::ModelTerminalPort;
using testing_support::TerminalModel;

// What the model should hold for a cell: its glyph and the colours of its
// attribute (7 is the terminal's default colours).
ModelCell expectedCell(console::Cell cell, GlyphEncoding encoding) {
  char32_t glyph = cell.character == 0 || cell.character == 255 ? U' ' : cp437CodePoint(cell.character);
  if (encoding == GlyphEncoding::Ascii && glyph != U' ' && (cell.character < 32 || cell.character > 126)) {
    glyph = static_cast<char32_t>(glyphSubstitute);
  }
  if (cell.attribute == console::normalAttribute) return {glyph, -1, -1, false};
  constexpr int colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return {glyph, colour[cell.attribute & 7] + ((cell.attribute & 8) != 0 ? 8 : 0), colour[(cell.attribute >> 4) & 7],
          (cell.attribute & 0x80) != 0};
}

class TerminalDisplayTest : public ::testing::Test {
 protected:
  explicit TerminalDisplayTest(GlyphEncoding encoding = GlyphEncoding::Utf8) : encoding_(encoding) {}

  void present(console::CursorShape cursor = console::CursorShape::Hidden) {
    display_.present({grid_, cursorRow_, cursorColumn_, cursor});
  }

  // The program's scroll of the text window, on its cells and on the display.
  void scrollWindow() {
    std::rotate(grid_.begin(), grid_.begin() + 1, grid_.begin() + 24);
    grid_[23].fill(console::Cell{});
    display_.windowScrolled(1, 24);
  }

  void writeRow(int row, const std::string& text) {
    for (std::size_t i = 0; i < text.size() && i < console::screenColumns; ++i) {
      grid_[static_cast<std::size_t>(row - 1)][i] = {static_cast<std::uint8_t>(text[i]),
                                                     console::normalAttribute};
    }
  }

  void randomise(int cells, bool anyAttribute) {
    std::uniform_int_distribution<int> row(0, console::screenRows - 1),
        column(0, console::screenColumns - 1), byte(0, 255);
    for (int i = 0; i < cells; ++i) {
      console::Cell& cell =
          grid_[static_cast<std::size_t>(row(random_))][static_cast<std::size_t>(column(random_))];
      cell.character = static_cast<std::uint8_t>(byte(random_));
      cell.attribute = anyAttribute && byte(random_) < 40 ? static_cast<std::uint8_t>(byte(random_))
                                                          : console::normalAttribute;
    }
  }

  // Every cell that fits on the model shows its glyph; the rest of the model is blank.
  void expectModelShowsGrid(const char* when) {
    ASSERT_TRUE(model_.errors().empty()) << when << ": " << model_.errors().front();
    for (int row = 1; row <= model_.rows(); ++row) {
      for (int column = 1; column <= model_.columns(); ++column) {
        const ModelCell expected = row <= console::screenRows && column <= console::screenColumns
                                       ? expectedCell(grid_[row - 1][column - 1], encoding_)
                                       : ModelCell{};
        if (!(model_.cell(row, column) == expected)) {
          FAIL() << when << ": cell " << row << "," << column << " shows U+" << std::hex
                 << static_cast<unsigned>(model_.cell(row, column).glyph) << ", expected U+"
                 << static_cast<unsigned>(expected.glyph);
        }
      }
    }
  }

  GlyphEncoding encoding_;
  TerminalModel model_{25, 80};
  ModelTerminalPort port_{model_};
  TerminalDisplay display_{port_, encoding_};
  console::CellGrid grid_{};
  int cursorRow_ = 1, cursorColumn_ = 1;
  std::mt19937 random_{4711};
};

TEST_F(TerminalDisplayTest, ShowsRandomScreensAndTheirChanges) {
  present();
  expectModelShowsGrid("first present");
  for (int round = 0; round < 40; ++round) {
    randomise(round < 5 ? 2000 : 30, true);
    present();
    expectModelShowsGrid("after changes");
  }
  EXPECT_FALSE(model_.cursorVisible());
}

TEST_F(TerminalDisplayTest, SendsNothingForAnUnchangedScreenAndOneWritePerPresent) {
  randomise(500, false);
  present();
  const std::size_t written = port_.written;
  const int writes = port_.writes;
  present();
  EXPECT_EQ(port_.written, written);
  grid_[3][5].character = 'x';
  present();
  EXPECT_EQ(port_.writes, writes + 1);
  EXPECT_LT(port_.written - written, 20u);  // one cell: a move and a byte
  expectModelShowsGrid("one cell changed");
}

TEST_F(TerminalDisplayTest, HoldsBackThePresentsThatMayWaitUntilOneThatMayNot) {
  present();
  const int writes = port_.writes;
  for (int line = 0; line < 100; ++line) {
    scrollWindow();
    writeRow(24, "held back " + std::to_string(line));
    display_.present({grid_, cursorRow_, cursorColumn_, console::CursorShape::Hidden, true});
  }
  EXPECT_EQ(port_.writes, writes);  // 100 lines are far less than the bytes held back at most
  present();
  EXPECT_EQ(port_.writes, writes + 1);
  expectModelShowsGrid("after the held-back presents");
  EXPECT_EQ(model_.history().back(), "held back 75");  // rows 1 to 24 show 76 to 99
}

TEST_F(TerminalDisplayTest, ErasesTheRestOfARowInTheDefaultColours) {
  writeRow(10, std::string(80, 'x'));
  present();
  grid_[9].fill(console::Cell{});
  grid_[9][0] = {'a', 0x1E};  // yellow on blue, then blanks
  present();
  expectModelShowsGrid("row cut short after a coloured cell");
}

TEST_F(TerminalDisplayTest, ScrollsTheWholeScreenAndDrawsRow25Again) {
  writeRow(25, "1       2       3");
  present();
  for (int line = 0; line < 60; ++line) {
    scrollWindow();
    writeRow(24, "line " + std::to_string(line) + std::string(60, static_cast<char>('a' + line % 26)));
    if (line % 7 == 3) {
      scrollWindow();  // two scrolls before one present
    }
    const std::size_t before = port_.written;
    present();
    // A scrolled line costs its own text, row 25 and a few moves, never a redraw.
    EXPECT_LT(port_.written - before, 160u) << "line " << line;
    expectModelShowsGrid("scrolling");
  }
  // No region that would keep the scrolled rows out of the scrollback.
  EXPECT_EQ(model_.regionTop(), 1);
  EXPECT_EQ(model_.regionBottom(), 25);
}

TEST_F(TerminalDisplayTest, ScrollsManyTimesBetweenTwoPresents) {
  randomise(2000, false);
  present();
  for (int line = 0; line < 40; ++line) {
    scrollWindow();
    writeRow(24, std::to_string(line));
  }
  present();
  expectModelShowsGrid("forty scrolls, one present");
}

// A batch of scrolled report lines costs about their text, as cat would send
// it (each line with CR LF): no cursor address per line, no redraw.
TEST_F(TerminalDisplayTest, ABatchOfScrolledLinesCostsAboutTheirText) {
  present();
  for (int batch = 0; batch < 5; ++batch) {
    std::size_t text = 0;
    for (int line = 0; line < 24; ++line) {
      scrollWindow();
      const std::string row = " x = " + std::to_string(batch * 24 + line) + ".0 cm,  y =  12.5 cm";
      writeRow(24, row);
      text += row.size() + 2;
    }
    const std::size_t before = port_.written;
    present();
    EXPECT_LE(static_cast<double>(port_.written - before), 1.1 * static_cast<double>(text)) << "batch " << batch;
    expectModelShowsGrid("a batch of lines");
  }
}

// A row that scrolls in is drawn straight from its text only while every cell
// is plain ASCII in the default colours; one cell of anything else, wherever
// it stands, shows as it is.
TEST_F(TerminalDisplayTest, RowsThatScrollInShowEveryCellAsItIs) {
  const struct {
    const char* name;
    console::Cell cell;
  } odd[] = {
      {"a colour", {'c', 0x1E}},     {"a blinking colour", {'b', 0x87}}, {"a coloured blank", {' ', 0x70}},
      {"a glyph", {0xDB, 7}},        {"an escape", {27, 7}},             {"a control byte", {7, 7}},
      {"delete", {127, 7}},          {"a zero", {0, 7}},                 {"255", {255, 7}},
  };
  present();
  for (const auto& c : odd) {
    SCOPED_TRACE(c.name);
    for (const int column : {1, 4, 5, 8, 9, 17, 33, 40, 73, 80}) {
      SCOPED_TRACE(column);
      // A batch of lines like a report's, the odd cell in one of them.
      for (int line = 0; line < 3; ++line) {
        scrollWindow();
        writeRow(24, " x = 118.8 cm,  y = 254.4 cm" + std::string(line == 2 ? 52 : 0, 'z'));
        if (line == 1) grid_[23][static_cast<std::size_t>(column - 1)] = c.cell;
      }
      present();
      expectModelShowsGrid("an odd cell in a row that scrolled in");
    }
  }
  // Text with a long gap of blanks, and text to the last column.
  for (const std::string& text : {"a" + std::string(30, ' ') + "b", std::string(80, 'w'), std::string(79, ' ') + "e"}) {
    scrollWindow();
    writeRow(24, text);
    present();
    expectModelShowsGrid("text with blanks or to the last column");
  }
}

TEST_F(TerminalDisplayTest, ShowsANoticeInASmallTerminalAndTheWholeScreenOnceItFits) {
  randomise(2000, true);
  present();
  struct Case {
    int rows, columns;
    const char* notice;
  };
  const Case cases[] = {
      {20, 60, "CANOPEX needs a window of 80 x 25 (this one is 60 x 20)"},
      {10, 80, "CANOPEX needs a window of 80 x 25 (this one is 80 x 10)"},
      {30, 40, "Need 80x25, have 40x30"},  // narrower than the notice: the short form
      {1, 10, "Need 80x25"},
  };
  for (const Case& c : cases) {
    port_.resize(c.rows, c.columns);
    present(console::CursorShape::Underline);
    ASSERT_TRUE(model_.errors().empty()) << model_.errors().front();
    EXPECT_EQ(model_.rowText(1), c.notice);
    for (int row = 2; row <= c.rows; ++row) EXPECT_EQ(model_.rowText(row), "") << c.columns << "x" << c.rows;
    EXPECT_FALSE(model_.cursorVisible());
    EXPECT_TRUE(display_.showsNotice());
    // The program goes on meanwhile: its scrolls and changes are drawn later.
    scrollWindow();
    randomise(5, false);
    present();
    EXPECT_EQ(model_.rowText(1), c.notice);
  }
  const std::size_t history = model_.history().size();
  port_.resize(30, 100);
  present();
  EXPECT_FALSE(display_.showsNotice());
  expectModelShowsGrid("at 30 x 100");
  EXPECT_EQ(model_.history().size(), history);
}

TEST_F(TerminalDisplayTest, WaitsInAPresentUntilTheWindowIsLargeEnough) {
  present();
  int waits = 0;
  display_.onTooSmall([&] {
    ++waits;
    if (waits == 2) port_.resize(25, 80);  // the second wait ends with the window grown
    return true;
  });
  port_.resize(12, 80);
  writeRow(3, "drawn once the window fits");
  present();
  EXPECT_EQ(waits, 2);
  expectModelShowsGrid("grown again");
}

TEST_F(TerminalDisplayTest, ShowsTheCursorOnlyWithAShape) {
  present();
  struct Case {
    console::CursorShape shape;
    int row, column;
    bool visible;
    int style, shownRow, shownColumn;
  };
  const Case cases[] = {
      {console::CursorShape::Underline, 3, 7, true, 4, 3, 7},
      {console::CursorShape::HalfBlock, 24, 81, true, 2, 24, 80},  // column 81 is shown on 80
      {console::CursorShape::Hidden, 5, 5, false, 2, 0, 0},
      {console::CursorShape::Underline, 25, 1, true, 4, 25, 1},
  };
  for (const Case& c : cases) {
    cursorRow_ = c.row;
    cursorColumn_ = c.column;
    present(c.shape);
    EXPECT_EQ(model_.cursorVisible(), c.visible) << c.row << "," << c.column;
    EXPECT_EQ(model_.cursorStyle(), c.style) << c.row << "," << c.column;
    if (c.visible) {
      EXPECT_EQ(model_.cursorRow(), c.shownRow);
      EXPECT_EQ(model_.cursorColumn(), c.shownColumn);
    }
  }
}

TEST_F(TerminalDisplayTest, HandsBackTheTerminalWithTheTextLeftAndTakesItAgain) {
  writeRow(1, "Fauna weight (gram) 100");
  present();
  scrollWindow();
  cursorRow_ = 23;
  cursorColumn_ = 24;
  present(console::CursorShape::HalfBlock);
  display_.handBack();
  EXPECT_TRUE(model_.errors().empty());
  EXPECT_EQ(model_.regionTop(), 1);
  EXPECT_EQ(model_.regionBottom(), 25);
  EXPECT_TRUE(model_.autowrap());
  EXPECT_TRUE(model_.cursorVisible());
  EXPECT_EQ(model_.cursorStyle(), 0);
  EXPECT_EQ(model_.cursorRow(), 23);
  EXPECT_EQ(model_.cursorColumn(), 24);
  expectModelShowsGrid("handed back");

  model_.feed("$ shell output\r\n");  // the terminal is used while the program is stopped
  present();
  expectModelShowsGrid("taken again");
  // The shape given back is the terminal's default: the one the editor asks for is sent again.
  present(console::CursorShape::HalfBlock);
  EXPECT_EQ(model_.cursorStyle(), 2);
}

TEST_F(TerminalDisplayTest, RingsTheTerminalsBellOnceItShowsTheCellsAsTheyAre) {
  present();
  writeRow(3, "typed ahead, not yet shown");  // keys typed ahead change the cells without a present
  scrollWindow();
  display_.bell();
  EXPECT_EQ(model_.bells(), 1);
  expectModelShowsGrid("after the bell");
}

class AsciiTerminalDisplayTest : public TerminalDisplayTest {
 protected:
  AsciiTerminalDisplayTest() : TerminalDisplayTest(GlyphEncoding::Ascii) {}
};

TEST_F(AsciiTerminalDisplayTest, ShowsSubstitutesOutsideAscii) {
  for (int byte = 0; byte < 256; ++byte) {
    grid_[static_cast<std::size_t>(byte / 80)][static_cast<std::size_t>(byte % 80)].character =
        static_cast<std::uint8_t>(byte);
  }
  present();
  expectModelShowsGrid("all 256 bytes");
}

}  // namespace
}  // namespace canopex::terminal
