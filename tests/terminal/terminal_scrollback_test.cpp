// Text that leaves the screen reaches the terminal's scrollback: the console's
// screen on the terminal display, written into a terminal model that keeps a
// history as tmux does.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/screen/console_screen.h"
#include "terminal/cp437_glyphs.h"
#include "terminal/terminal_display.h"
#include "tests/support/model_terminal_port.h"
#include "tests/support/terminal_model.h"

namespace canopex::terminal {
namespace {

using testing_support::ModelTerminalPort;
using testing_support::TerminalModel;

// Each label starts eight columns after the one before, so "10" stands at column 73. The string
// stops at its last character, as rowText gives a row without trailing blanks.
const std::string labelRow = "1       2       3       4       5       6       7       8       9       10";

class Scrollback {
 public:
  // The clear and the present come before the count, so whatever they put into the history stays
  // out of newHistory.
  explicit Scrollback(int rows) : model_(rows, 80) {
    screen_.clearScreen();
    screen_.present();
    historyBefore_ = model_.history().size();
  }

  void print(const std::string& line) {
    for (const char c : line) screen_.writeChar(static_cast<std::uint8_t>(c));
    screen_.endLine();
  }

  // The history added since the start.
  std::vector<std::string> newHistory() const {
    // The offset holds as long as the model drops no old lines: the history may grow after the
    // start but not shrink.
    return {model_.history().begin() + static_cast<long>(historyBefore_), model_.history().end()};
  }

  // The order of these members matters: each of the next three is built on a reference to the one
  // before, and members are constructed in the order they are declared.
  TerminalModel model_;
  ModelTerminalPort port_{model_};
  TerminalDisplay display_{port_, GlyphEncoding::Utf8};
  console::ConsoleScreen screen_{display_};
  std::size_t historyBefore_ = 0;
};

std::string lineText(int number) { return "line " + std::to_string(number) + std::string(number % 70, '-'); }

TEST(TerminalScrollback, HoldsEveryLineInOrderWhateverTheWindowLabelsAndPresents) {
  struct Case {
    int rows;
    bool labels;
    int presentEvery;  // 0: only when the console must
  };
  const Case cases[] = {{25, false, 1}, {25, true, 1}, {25, false, 5}, {25, true, 0},
                        {40, false, 0}, {40, true, 1}, {40, true, 7}, {25, false, 0}};
  constexpr int lines = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, labels " + (c.labels ? "on" : "off") + ", present every " +
                 std::to_string(c.presentEvery));
    Scrollback run(c.rows);
    run.screen_.setKeyLabelsShown(c.labels);
    for (int line = 1; line <= lines; ++line) {
      run.print(lineText(line));
      if (c.presentEvery > 0 && line % c.presentEvery == 0) run.screen_.present();
    }
    run.screen_.present();
    ASSERT_TRUE(run.model_.errors().empty()) << run.model_.errors().front();

    std::vector<std::string> seen = run.newHistory();
    for (int row = 1; row <= 23; ++row) seen.push_back(run.model_.rowText(row));
    std::vector<std::string> expected;
    for (int line = 1; line <= lines; ++line) expected.push_back(lineText(line));
    EXPECT_EQ(seen, expected);
    // The last endLine left the cursor on this row with nothing written yet.
    EXPECT_EQ(run.model_.rowText(24), "");
    EXPECT_EQ(run.model_.rowText(25), c.labels ? labelRow : "");
    for (int row = 26; row <= c.rows; ++row) EXPECT_EQ(run.model_.rowText(row), "") << "row " << row;
  }
}

TEST(TerminalScrollback, AClearScreenLeavesTheScreenBeforeIt) {
  // In the second round the five lines have not been presented by the test when the clear comes,
  // yet they must reach the history all the same.
  for (const bool presented : {true, false}) {
    SCOPED_TRACE(presented ? "shown before the clear" : "written just before the clear");
    Scrollback run(25);
    run.screen_.setKeyLabelsShown(true);
    for (int line = 1; line <= 5; ++line) run.print(lineText(line));
    if (presented) run.screen_.present();
    run.screen_.clearScreen();
    run.print("after the clear");
    run.screen_.present();
    const std::vector<std::string> expected = {lineText(1), lineText(2), lineText(3), lineText(4), lineText(5)};
    // Exactly the five written lines are expected: neither the blank rows below them nor the label
    // row may go into the history.
    EXPECT_EQ(run.newHistory(), expected);
    EXPECT_EQ(run.model_.rowText(1), "after the clear");
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(run.model_.rowText(row), "") << "row " << row;
    EXPECT_EQ(run.model_.rowText(25), labelRow);
  }
}

TEST(TerminalScrollback, ARedrawOverwritesInPlace) {
  Scrollback run(40);
  for (int line = 1; line <= 30; ++line) run.print(lineText(line));
  run.screen_.present();
  const std::vector<std::string> history = run.model_.history();
  std::vector<std::string> screen;
  for (int row = 1; row <= 40; ++row) screen.push_back(run.model_.rowText(row));

  run.display_.redraw();                    // a continue after a stop
  run.port_.resize(40, 80);                 // a resize that leaves marks everywhere
  run.screen_.present();
  run.display_.invalidate();                // a hand-back and a new take-over
  run.screen_.present();
  ASSERT_TRUE(run.model_.errors().empty()) << run.model_.errors().front();
  // Drawing the whole screen again must not scroll the terminal, or lines would appear in the
  // history twice.
  EXPECT_EQ(run.model_.history(), history);
  for (int row = 1; row <= 40; ++row) EXPECT_EQ(run.model_.rowText(row), screen[row - 1]) << "row " << row;
}

// The display draws the rows that scroll in from their text and compares
// only the rows the screen may have changed in place: whatever the screen
// does, after each present the terminal shows its cells.
TEST(TerminalScrollback, ThePaneShowsTheScreenAfterEveryPresentWhateverChanged) {
  // Lines that come again (the same text into a row the copy used before),
  // glyphs, blanks of their own (0 and 255) and long gaps.
  const std::vector<std::string> texts = {
      " x =  12.5 cm,  y =  40.1 cm", " x =  12.5 cm,  y =  40.1 cm", "same", "same",
      std::string(80, 'W'), "a" + std::string(20, ' ') + "b" + std::string(8, ' ') + "c",
      std::string("\xb3\x01 box \xc4\xc4"), std::string("nul\0and\xff", 8), "  two spaces", ""};
  for (const int rows : {25, 40}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    Scrollback run(rows);
    // The seed is the row count, so a failure comes back at the same step when the test is run
    // again.
    std::mt19937 random(rows);
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    // The result runs from 1 to most inclusive, which suits rows and columns counted from 1; an
    // index into texts therefore takes one off.
    auto pick = [&](int most) { return std::uniform_int_distribution<int>(1, most)(random); };
    for (int step = 0; step < 4000; ++step) {
      // Each chance is drawn after the ones before it have failed, so the shares shrink: 40% of
      // steps print, 30% of the other 60%, or 18%, write in place, about 2% clear, and over a
      // third change nothing.
      if (chance(40)) {
        run.print(texts[static_cast<std::size_t>(pick(static_cast<int>(texts.size())) - 1)]);
      } else if (chance(30)) {
        run.screen_.setCursor(pick(console::windowBottom),
                              pick(console::screenColumns));  // a change in place
        run.screen_.writeText(
            texts[static_cast<std::size_t>(pick(static_cast<int>(texts.size())) - 1)]);
      } else if (chance(5)) {
        run.screen_.clearScreen();
      } else if (chance(5)) {
        run.screen_.setKeyLabelsShown(!run.screen_.keyLabelsShown());
      } else if (chance(3)) {
        run.screen_.bell();
      }
      // About one step in four presents, so several changes of different kinds can pile up before
      // the display has to show them together.
      if (!chance(25)) continue;
      run.screen_.present();
      ASSERT_TRUE(run.model_.errors().empty()) << run.model_.errors().front();
      for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= console::screenColumns; ++column) {
          // Rows below the console's screen have no cell to read; 0 stands in for them and makes
          // the expected glyph a blank.
          const std::uint8_t character =
              row <= console::screenRows ? run.screen_.cell(row, column).character : 0;
          // Both 0 and 255 show as a blank, while other bytes go through the code page: 0xB3 must
          // appear as U+2502.
          const char32_t expected = character == 0 || character == 255 ? U' ' : cp437CodePoint(character);
          ASSERT_EQ(run.model_.cell(row, column).glyph, expected)
              << "step " << step << ", row " << row << ", column " << column;
        }
      }
    }
  }
}

}  // namespace
}  // namespace canopex::terminal
