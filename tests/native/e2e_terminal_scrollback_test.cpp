// The program in a real terminal (tmux) whose printer fails, so that the
// pattern report of 250 g, 112 cm, 8 gores, 5 cm (31 lines) lands on the
// screen: after the run the whole report is in the terminal's scrollback and
// screen, in order, in windows of 25 and 40 rows, with the key labels on and
// off; and redraws after resizes add nothing to the scrollback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using testing_support::TmuxSession;

const std::string keyLabels = "1       2       3       4       5       6       7       8       9       10";

// The report as the screen shows it, behind the notice's last line.
std::vector<std::string> noticeAndReport() {
  std::vector<std::string> rows = {"                      HIT ANY KEY TO CONTINUE",
                                   "",
                                   "",
                                   "Parachute diameter: 112 cm",
                                   "No. of gores:         8",
                                   "Shroud lines: 123 - 157 cm",
                                   "",
                                   "Rate of descent         Fauna weight",
                                   "Slow                      200 gram",
                                   "Medium                    250 gram",
                                   "Fast                      301 gram",
                                   ""};
  const char* halfWidths[] = {"22.0", "21.9", "21.6", "21.2", "20.6", "19.8", "18.9", "17.8", "16.6", "15.3",
                              "13.8", "12.2", "10.5", " 8.8", " 6.9", " 5.0", " 3.1", " 1.2"};
  for (int point = 0; point < 18; ++point) {
    char x[8];
    std::snprintf(x, sizeof x, "%5.1f", point * 5.0);
    rows.push_back(std::string(" x = ") + x + " cm,  y =  " + halfWidths[point] + " cm");
  }
  rows.push_back(" x =  88.0 cm,  y =   0.0 cm");
  return rows;
}

class TerminalScrollbackRun : public ::testing::Test {
 protected:
  void start(int rows) {
    if (!testing_support::tmuxAvailable()) FAIL() << "tmux is not installed (scripts/setup test installs it)";
    session_ = std::make_unique<TmuxSession>("cd \"$0\" || exit; exec 2>/dev/null; LC_ALL=C.UTF-8 " +
                                             testing_support::programShellCommand() +
                                             " --printer /dev/full; echo $? > status; exec sleep 600");
    if (rows != 25) session_->resize(80, rows);
    awaitRow(3, "     CANOPEX");
  }

  TmuxSession& run() { return *session_; }

  bool awaitRow(int row, const std::string& text) {
    for (int attempt = 0; attempt < 400; ++attempt) {
      if (run().screen()[static_cast<std::size_t>(row - 1)] == text) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ADD_FAILURE() << "row " << row << " never showed \"" << text << "\"";
    return false;
  }

  void answer(const std::string& text) {
    run().type(text);
    run().keys("Enter");
  }

  std::unique_ptr<TmuxSession> session_;
};

TEST_F(TerminalScrollbackRun, TheWholeReportIsInTheScrollbackAfterTheRun) {
  struct Case {
    int rows;
    bool labels;
  };
  for (const Case c : {Case{25, false}, Case{25, true}, Case{40, false}, Case{40, true}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, labels " + (c.labels ? "on" : "off"));
    start(c.rows);
    run().type("x");
    awaitRow(4, "Fauna weight (gram)");
    answer("250");
    awaitRow(11, "Diameter (cm)");
    if (c.labels) {
      run().keys("C-t");
      awaitRow(25, keyLabels);
    }
    answer("112");
    answer("8");
    answer("5");
    awaitRow(2, "                      HIT ANY KEY TO CONTINUE");
    run().type("q");
    ASSERT_EQ(run().awaitFile("status"), "0\n");

    const std::vector<std::string> rows = run().scrollbackAndScreen();
    const std::vector<std::string> report = noticeAndReport();
    const auto found = std::search(rows.begin(), rows.end(), report.begin(), report.end());
    EXPECT_NE(found, rows.end()) << "the report is not whole and in order";
    // Nothing after it but the end, and no copy of row 25 anywhere.
    EXPECT_EQ(rows.end() - found, static_cast<long>(report.size()));
    EXPECT_EQ(std::count(rows.begin(), rows.end(), keyLabels), 0);
    // The dialogue before it went into the scrollback with the clear screen.
    EXPECT_NE(std::find(rows.begin(), found, "Distance between data-points (cm) 5"), found);
  }
}

TEST_F(TerminalScrollbackRun, RedrawsInAResizeStormAddNothingToTheScrollback) {
  start(25);
  run().type("x");
  awaitRow(4, "Fauna weight (gram)");
  run().type("250");
  const int history = run().historySize();
  const std::pair<int, int> sizes[] = {{100, 40}, {80, 25}, {90, 30}, {120, 50}, {80, 26}, {81, 25}, {80, 25}};
  for (int round = 0; round < 4; ++round) {
    for (const auto& [columns, rows] : sizes) {
      run().resize(columns, rows);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  }
  awaitRow(4, "Fauna weight (gram) 250");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // tmux takes rows back from the scrollback into a window that grows, and the
  // redraw covers them: the history may shrink, but never grows by copies.
  EXPECT_LE(run().historySize(), history);
  run().keys("Enter");
  awaitRow(11, "Diameter (cm)");
  EXPECT_LE(run().historySize(), history);
}

}  // namespace
}  // namespace canopex::native
