// A long screen report in a real terminal (tmux): it visibly scrolls while it
// is written, and Ctrl+C stops it with the break stop.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using testing_support::Screen;
using testing_support::TmuxSession;

// Rows count from 1 and must match whole. After 400 looks 25 ms apart, at least 10 s, the failure
// is recorded but not fatal, so a caller that ignores the result goes on.
bool awaitRow(TmuxSession& run, int row, const std::string& text) {
  for (int attempt = 0; attempt < 400; ++attempt) {
    if (run.screen()[static_cast<std::size_t>(row - 1)] == text) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ADD_FAILURE() << "row " << row << " never showed \"" << text << "\"";
  return false;
}

TEST(TerminalLiveOutput, ALongReportScrollsVisiblyAndCtrlCStopsIt) {
  if (!testing_support::tmuxAvailable()) FAIL() << "tmux is not installed (scripts/setup test installs it)";
  // Writes to /dev/full fail, which sends the report to the screen. The status file stays empty
  // until the program ends, and the sleep then keeps the window open for reading.
  TmuxSession run("cd \"$0\" || exit; exec 2>/dev/null; LC_ALL=C.UTF-8 " + testing_support::programShellCommand() +
                  " --printer /dev/full; echo $? > status; exec sleep 600");
  awaitRow(run, 3, "     CANOPEX");
  run.type("x");
  awaitRow(run, 4, "Fauna weight (gram)");
  // A diameter of 60 cm gives points up to x = 47.1 cm, so 100000 gives about 78,540 cm: at 0.01
  // cm some 7.8 million lines, far too many to finish during the test.
  for (const char* answer : {"250", "100000", "8", "0.01"}) {
    run.type(answer);
    run.keys("Enter");
  }
  awaitRow(run, 2, "                      HIT ANY KEY TO CONTINUE");
  run.type("q");
  // Drawn while it is written: the rows change from one look to the next.
  for (int attempt = 0; attempt < 400 && !run.screen()[22].starts_with(" x = "); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  const Screen first = run.screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const Screen second = run.screen();
  EXPECT_NE(first, second);
  EXPECT_TRUE(testing_support::fileText(run.directory() + "/status").empty()) << "the report ended already";

  run.keys("C-c");
  Screen stopped;
  bool found = false;
  for (int attempt = 0; attempt < 400 && !found; ++attempt) {
    stopped = run.screen();
    // The prompt is sought one row below the break message, so the last pair is rows 23 and 24.
    for (std::size_t row = 0; row + 1 < 24; ++row) {
      found = found || (stopped[row].ends_with("*Break*") && stopped[row + 1] == "Hit any key to return to system");
    }
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(found) << "no break stop on the screen";
  // Stopped: nothing scrolls any more.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The loop ends on the look that matched, so stopped still holds that screen.
  EXPECT_EQ(run.screen(), stopped);
  // The end prompt drops keys typed during its pause, hence a key every 200 ms until the status
  // appears.
  for (int attempt = 0; attempt < 50 && testing_support::fileText(run.directory() + "/status").empty(); ++attempt) {
    run.type("q");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // The break stop ends as a normal exit; death by SIGINT would give 130 (128 + 2).
  EXPECT_EQ(run.awaitFile("status"), "0\n");
}

}  // namespace
}  // namespace canopex::native
