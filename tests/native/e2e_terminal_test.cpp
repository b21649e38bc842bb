// The program in a real terminal (tmux, 80 x 25): whole screens after typed
// keys, the cursor, the key labels, the break key and the signals that end a
// run, and the terminal's settings and text after the end.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using testing_support::Screen;
using testing_support::shellQuoted;
using testing_support::TmuxSession;

// A screen from its non-empty rows.
Screen screenOf(const std::vector<std::pair<int, std::string>>& rows) {
  Screen screen(25);
  for (const auto& [row, text] : rows) screen[static_cast<std::size_t>(row - 1)] = text;
  return screen;
}

const Screen introScreen = screenOf({
    {3, "     CANOPEX"},
    {4, "     The CANOPEX developers <canopex@example.org>, 22 December 2026"},
    {6, "     This program calculates the data for making a 1/2 parachute"},
    {7, "     (hemisphere-type) gore. The data does NOT include seam-allowance,"},
    {8, "     or the vent hole at the top of the chute. Suggestion: 5 mm seam-"},
    {9, "     allowance at the sides for a single fold seam, and 10 mm seam-"},
    {10, "     allowance at the base for a double fold seam."},
    {11, "     The program is made to supplement the para-fauna section in the"},
    {12, "     book Kites A Practical Handbook by Orvandel & Brisquet or"},
    {13, "     The Big Book of Parachuting Teddy Bears by Tamsarel & Quillon"},
    {14, "     Ombrey, and some of the data is taken from Kites, ..."},
    {15, "     For detailed instruction on how to make parachutes for teddy"},
    {16, "     bears or other stuffed fauna see the mentioned books."},
});

std::vector<std::pair<int, std::string>> tableRows() {
  return {{4, "Fauna weight (gram) 100"},
          {6, "Rate of descent          Chute dia."},
          {7, "Slow                        79 cm"},
          {8, "Medium                      71 cm"},
          {9, "Fast                        65 cm"}};
}

Screen tableScreenWith(std::vector<std::pair<int, std::string>> more) {
  auto rows = tableRows();
  rows.insert(rows.end(), more.begin(), more.end());
  return screenOf(rows);
}

const std::string keyLabels = "1       2       3       4       5       6       7       8       9       10";

// The program in the window, between two records of the terminal's settings;
// its exit status and process id are written to files. The printer is
// /dev/null, which takes every byte; the shell's own messages go there too.
class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::tmuxAvailable()) FAIL() << "tmux is not installed (scripts/setup test installs it)";
    // The inner shell writes its process id, which the program keeps by exec.
    session_ = std::make_unique<TmuxSession>(
        "cd \"$0\" || exit; exec 2>/dev/null; stty -a > before; "
        "LC_ALL=C.UTF-8 sh -c 'echo $$ > pid; exec \"$@\" --printer /dev/null' sh " +
        testing_support::programShellCommand() +
        "; echo $? > status; stty -a > after; exec sleep 600");
  }

  TmuxSession& run() { return *session_; }

  void expectScreen(const Screen& expected, const char* when) {
    const Screen shown = run().awaitScreen(expected);
    EXPECT_EQ(shown, expected) << when;
  }

  // After the end: the exit status, the settings as before, the last screen kept.
  void expectCleanEnd(const std::string& status, const Screen& lastScreen) {
    EXPECT_EQ(run().awaitFile("status"), status + "\n");
    const std::string after = run().awaitFile("after");
    EXPECT_FALSE(after.empty());
    EXPECT_EQ(after, testing_support::fileText(run().directory() + "/before"));
    EXPECT_EQ(run().screen(), lastScreen);
  }

  void signalProgram(const char* name) {
    const std::string pid = run().awaitFile("pid");
    ASSERT_FALSE(pid.empty());
    ASSERT_EQ(std::system(("kill -" + std::string(name) + " " + pid).c_str()), 0);
  }

  std::unique_ptr<TmuxSession> session_;
};

TEST_F(TerminalRun, IntroThenTheWeightPromptWithTypedAndEditedText) {
  expectScreen(introScreen, "intro");
  EXPECT_FALSE(run().cursor().shown);
  run().type("x");
  const Screen prompt = screenOf({{4, "Fauna weight (gram)"}});
  expectScreen(prompt, "weight prompt");
  EXPECT_EQ(run().cursor(), (TmuxSession::Cursor{21, 4, true}));
  run().type("10");
  run().keys("Left IC");  // insert mode: the next digit goes in before the 0
  run().type("0");
  expectScreen(screenOf({{4, "Fauna weight (gram) 100"}}), "typed in insert mode");
  EXPECT_EQ(run().cursor(), (TmuxSession::Cursor{23, 4, true}));
  run().keys("Enter");
  expectScreen(tableScreenWith({{11, "Diameter (cm)"}}), "diameter table");
  EXPECT_EQ(run().cursor(), (TmuxSession::Cursor{15, 11, true}));
}

TEST_F(TerminalRun, RefusedAnswerEditingKeysKeyLabelsAndACleanEnd) {
  expectScreen(introScreen, "intro");
  run().type("x100");
  run().keys("Enter");
  expectScreen(tableScreenWith({{11, "Diameter (cm)"}}), "diameter table");

  run().type("abc");
  run().keys("Enter");
  const std::vector<std::pair<int, std::string>> refused = {
      {11, "Diameter (cm) abc"}, {13, "Redo from start"}, {14, "Diameter (cm)"}};
  expectScreen(tableScreenWith(refused), "refused answer");

  run().keys("C-t");
  auto withLabels = refused;
  withLabels.push_back({25, keyLabels});
  expectScreen(tableScreenWith(withLabels), "key labels on");
  run().keys("C-t");
  expectScreen(tableScreenWith(refused), "key labels off");

  // The cursor and editing keys as the terminal sends them.
  struct Step {
    const char* keys;
    const char* text;
    const char* line;
  };
  const Step steps[] = {
      {"", "12 34", "Diameter (cm) 12 34"},
      {"C-Left", "9", "Diameter (cm) 12 94"},
      {"Home", "5", "Diameter (cm) 52 94"},
      {"End BSpace", "", "Diameter (cm) 52 9"},
      {"Home DC Right DC", "", "Diameter (cm) 29"},
      {"Escape F1 Up", "80", "Diameter (cm) 80"},
  };
  for (const Step& step : steps) {
    if (*step.keys != '\0') run().keys(step.keys);
    if (*step.text != '\0') run().type(step.text);
    auto rows = refused;
    rows.back() = {14, step.line};
    expectScreen(tableScreenWith(rows), step.keys);
  }

  run().keys("Enter");
  run().type("6");
  run().keys("Enter");
  run().type("7.5");
  run().keys("Enter");
  auto last = refused;
  last.back() = {14, "Diameter (cm) 80"};
  last.push_back({15, "No. gores 6"});
  last.push_back({16, "Distance between data-points (cm) 7.5"});
  const Screen lastScreen = tableScreenWith(last);
  expectScreen(lastScreen, "after the last answer");
  expectCleanEnd("0", lastScreen);
}

TEST_F(TerminalRun, BreakKeysStopTheRunBehindTheTypedText) {
  for (const bool fromSignal : {false, true}) {
    SetUp();
    expectScreen(introScreen, "intro");
    run().type("x12");
    expectScreen(screenOf({{4, "Fauna weight (gram) 12"}}), "typed");
    run().keys("Left");  // the report still goes behind the whole text
    if (fromSignal) {
      signalProgram("INT");  // what Ctrl+Break is on a terminal
    } else {
      run().keys("C-c");
    }
    const Screen stopped = screenOf({{4, "Fauna weight (gram) 12*Break*"}, {5, "Hit any key to return to system"}});
    expectScreen(stopped, fromSignal ? "SIGINT" : "Ctrl+C");
    // The end prompt drops keys typed during its short pause: type until it ends.
    for (int attempt = 0; attempt < 50 && testing_support::fileText(run().directory() + "/status").empty(); ++attempt) {
      run().type("q");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    expectCleanEnd("0", stopped);
  }
}

TEST_F(TerminalRun, SignalsThatEndTheRunGiveTheTerminalBackFirst) {
  const std::pair<const char*, const char*> cases[] = {{"TERM", "143"}, {"HUP", "129"}, {"QUIT", "131"}};
  for (const auto& [name, status] : cases) {
    SetUp();
    expectScreen(introScreen, "intro");
    run().type("x7");
    const Screen typed = screenOf({{4, "Fauna weight (gram) 7"}});
    expectScreen(typed, name);
    signalProgram(name);
    EXPECT_EQ(run().awaitFile("status"), std::string(status) + "\n") << name;
    EXPECT_EQ(run().awaitFile("after"), testing_support::fileText(run().directory() + "/before")) << name;
    EXPECT_EQ(run().screen(), typed) << name;
    EXPECT_TRUE(run().cursor().shown) << name;
  }
}

TEST_F(TerminalRun, ASmallWindowShowsTheSizeNeededAndKeysWaitUntilItGrows) {
  expectScreen(introScreen, "intro");
  const std::pair<int, const char*> sizes[] = {
      {80, "CANOPEX needs a window of 80 x 25 (this one is 80 x 10)"},
      {40, "Need 80x25, have 40x10"},
  };
  for (const auto& [columns, notice] : sizes) {
    run().resize(columns, 10);
    Screen expected(10);
    expected[0] = notice;
    Screen shown;
    for (int attempt = 0; attempt < 400; ++attempt) {
      shown = run().screen();
      shown.resize(10);
      if (shown == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(shown, expected) << columns << " x 10";
  }
  // Typed while the notice shows: the keys wait, the notice stays.
  run().type("x100");
  run().keys("Enter");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Screen shown = run().screen();
  shown.resize(10);
  EXPECT_EQ(shown[0], "Need 80x25, have 40x10");
  run().resize(80, 25);
  expectScreen(tableScreenWith({{11, "Diameter (cm)"}}), "diameter table after growing back");
  EXPECT_EQ(run().cursor(), (TmuxSession::Cursor{15, 11, true}));
}

// A stop under a shell with job control, as Ctrl+Z gives it: the shell records
// the settings while the program is stopped, then brings it back with fg.
TEST_F(TerminalRun, AStopGivesTheTerminalBackAndTheContinuationTakesItAgain) {
  session_ = std::make_unique<TmuxSession>(
      "cd \"$0\" || exit; exec 2>/dev/null; set -m; stty -a > before; "
      "LC_ALL=C.UTF-8 sh -c 'echo $$ > pid; exec \"$@\" --printer /dev/null' sh " +
        testing_support::programShellCommand() +
      "; stty -a > stopped; fg > /dev/null; echo $? > status; stty -a > after; exec sleep 600");
  expectScreen(introScreen, "intro");
  run().type("x4");
  const Screen typed = screenOf({{4, "Fauna weight (gram) 4"}});
  expectScreen(typed, "typed");
  const int history = run().historySize();
  signalProgram("TSTP");
  const std::string before = testing_support::fileText(run().directory() + "/before");
  EXPECT_EQ(run().awaitFile("stopped"), before);
  // Back in the foreground: the screen drawn again in place, keys raw again.
  expectScreen(typed, "after fg");
  EXPECT_EQ(run().historySize(), history);
  EXPECT_NE(run().terminalSettings(), before);
  run().type("2");
  expectScreen(screenOf({{4, "Fauna weight (gram) 42"}}), "typing after fg");
  run().keys("C-c");
  const Screen stopped = screenOf({{4, "Fauna weight (gram) 42*Break*"}, {5, "Hit any key to return to system"}});
  expectScreen(stopped, "break");
  for (int attempt = 0; attempt < 50 && testing_support::fileText(run().directory() + "/status").empty(); ++attempt) {
    run().type("q");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  expectCleanEnd("0", stopped);
}

}  // namespace
}  // namespace canopex::native
