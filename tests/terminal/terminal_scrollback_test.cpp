// Text that leaves the screen reaches the terminal's scrollback: the console's
// screen on the terminal display, written into a terminal model that keeps a
// history as tmux does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen/console_screen.h"
#include "terminal/terminal_display.h"
#include "tests/support/model_terminal_port.h"
#include "tests/support/terminal_model.h"

namespace canopex {
namespace {

using testing_support::ModelTerminalPort;
using testing_support::TerminalModel;

// Row 25 as the model returns it while the key labels are shown: a label every 8 columns, so the
// 10 starts at column 73.
const std::string labelRow = "1       2       3       4       5       6       7       8       9       10";

class Scrollback {
 public:
  explicit Scrollback(int rows) : model_(rows, 80) {
    screen_.clearScreen();
    screen_.present();
    // Counted after the first clear and present, so that whatever these add to the history is not
    // taken for printed lines.
    historyBefore_ = model_.history().size();
  }

  void print(const std::string& line) {
    for (const char c : line) screen_.writeChar(static_cast<std::uint8_t>(c));
    screen_.endLine();
  }

  // The history added since the start.
  std::vector<std::string> newHistory() const {
    return {model_.history().begin() + static_cast<long>(historyBefore_), model_.history().end()};
  }

  // The order of these members matters: the screen draws on the display, which writes through the
  // port into the model, and each is built with a reference to the one before it.
  TerminalModel model_;
  ModelTerminalPort port_{model_};
  TerminalDisplay display_{port_, GlyphEncoding::Utf8};
  ConsoleScreen screen_{display_};
  std::size_t historyBefore_ = 0;
};

std::string lineText(int number) { return "line " + std::to_string(number) + std::string(number % 70, '-'); }

TEST(TerminalScrollback, HoldsEveryLineInOrderWhateverTheWindowLabelsAndPresents) {
  struct Case {
    int rows;
    bool labels;
    int presentEvery;  // 0: only when the console must
  };
  // With 1 each line is presented by itself; with 5 or 7 several scrolls gather before one
  // present; with 0 a hundred lines pass with no present asked for by the test. The 40-row
  // terminal is taller than the 25-row screen.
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
    EXPECT_EQ(run.model_.rowText(24), "");
    EXPECT_EQ(run.model_.rowText(25), c.labels ? labelRow : "");
    for (int row = 26; row <= c.rows; ++row) EXPECT_EQ(run.model_.rowText(row), "") << "row " << row;
  }
}

TEST(TerminalScrollback, AClearScreenLeavesTheScreenBeforeIt) {
  for (const bool presented : {true, false}) {
    SCOPED_TRACE(presented ? "shown before the clear" : "written just before the clear");
    Scrollback run(25);
    run.screen_.setKeyLabelsShown(true);
    for (int line = 1; line <= 5; ++line) run.print(lineText(line));
    if (presented) run.screen_.present();
    run.screen_.clearScreen();
    run.print("after the clear");
    run.screen_.present();
    // Just the five lines: neither the blank rows below them nor the label row may enter the
    // history, even if the lines were never presented before the clear.
    const std::vector<std::string> expected = {lineText(1), lineText(2), lineText(3), lineText(4), lineText(5)};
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
  // By now 7 of the 30 lines have scrolled off. Redrawing by scrolling would add rows to this
  // history, so it is compared along with the screen.
  const std::vector<std::string> history = run.model_.history();
  std::vector<std::string> screen;
  for (int row = 1; row <= 40; ++row) screen.push_back(run.model_.rowText(row));

  run.display_.redraw();                    // a continue after a stop
  run.port_.resize(40, 80);                 // a resize that leaves marks everywhere
  run.screen_.present();
  run.display_.invalidate();                // a hand-back and a new take-over
  run.screen_.present();
  ASSERT_TRUE(run.model_.errors().empty()) << run.model_.errors().front();
  EXPECT_EQ(run.model_.history(), history);
  for (int row = 1; row <= 40; ++row) EXPECT_EQ(run.model_.rowText(row), screen[row - 1]) << "row " << row;
}

}  // namespace
}  // namespace canopex
