// Endings in a real terminal: the fatal report with the end prompt, and the
// printer fallback's screen report, which stays when the run ends. (The break
// key is in e2e_terminal_test.)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

#include "tests/support/await_condition.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using namespace testing_support;

// The program in a window; its exit code lands in a file of the session's
// scratch directory ($0) when it ends, and the window stays open so that the
// last screen can be read.
class ProgramInTerminal : public TmuxSession {
 public:
  explicit ProgramInTerminal(const std::string& arguments)
      : TmuxSession(programShellCommand() + " " + arguments + "; echo $? > \"$0/exit\"; sleep 600") {}

  std::string exitCode() const { return fileText(directory() + "/exit"); }
  std::string awaitExitCode() const {
    for (int attempt = 0; attempt < 400 && exitCode().empty(); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return exitCode();
  }
};

class TerminalEnding : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) FAIL() << "tmux is not installed (scripts/setup test installs it)";
  }
};

Screen rows(std::initializer_list<std::pair<int, std::string>> shown) {
  Screen screen(25);
  for (const auto& [row, text] : shown) screen[row - 1] = text;
  return screen;
}

// Waits until row `row` (from 1) shows `text`, and gives the screen then.
Screen awaitRow(TmuxSession& session, int row, const std::string& text) {
  Screen shown;
  for (int attempt = 0; attempt < 400; ++attempt) {
    shown = session.screen();
    if (shown[row - 1] == text) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return shown;
}

// Waits for the weight prompt after the intro's key.
void reachWeightPrompt(ProgramInTerminal& session) {
  awaitRow(session, 16, "     bears or other stuffed fauna see the mentioned books.");
  session.type("k");
  awaitRow(session, 4, "Fauna weight (gram)");
}

// The end prompt drops keys typed during its pause; a key after it ends the run.
// A key again every 200 ms until the run has ended.
void answerEndPrompt(ProgramInTerminal& session) {
  EXPECT_TRUE(awaitCondition(
      [&] {
        session.type("x");
        return awaitCondition([&] { return !session.exitCode().empty(); },
                              std::chrono::milliseconds(200));
      },
      std::chrono::seconds(10), std::chrono::milliseconds(0)))
      << "the end prompt took no key";
}

TEST_F(TerminalEnding, ANegativeWeightShowsTheReportThenWaitsAtTheEndPrompt) {
  ProgramInTerminal run("--printer /nonexistent/lp0");
  reachWeightPrompt(run);
  run.type("-1");
  run.keys("Enter");
  const Screen shown = awaitRow(run, 10, "Hit any key to return to system");
  EXPECT_EQ(shown[3], "Fauna weight (gram) -1");
  EXPECT_EQ(shown[4], "");
  EXPECT_EQ(shown[5], "Rate of descent          Chute dia.");
  EXPECT_EQ(shown[6], "");
  EXPECT_TRUE(std::regex_match(
      shown[7], std::regex("Illegal function call in line 220 of module GLEVA2   at address "
                           "[0-9A-F]{4}:[0-9A-F]{4}")))
      << shown[7];
  EXPECT_EQ(shown[8], "");
  EXPECT_EQ(shown[9], "Hit any key to return to system");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(run.exitCode(), "") << "the program waits for a key";
  answerEndPrompt(run);
  EXPECT_EQ(run.awaitExitCode(), "0\n");
  EXPECT_EQ(run.screen()[7], shown[7]) << "the report stays on the screen";
}

TEST_F(TerminalEnding, AMissingPrinterShowsTheNoticeThenTheReportWhichStays) {
  ProgramInTerminal run("--printer /nonexistent/lp0");
  reachWeightPrompt(run);
  run.type("7");
  run.keys("Enter");
  run.type("60");
  run.keys("Enter");
  run.type("8");
  run.keys("Enter");
  run.type("5");
  run.keys("Enter");
  const Screen notice =
      rows({{1, "         * PRINTER NOT RESPONDING: DISPLAYING OUTPUT TO SCREEN *"},
            {2, "                      HIT ANY KEY TO CONTINUE"}});
  EXPECT_EQ(run.awaitScreen(notice), notice);
  run.type("x");
  const Screen report = rows({
      {3, "Parachute diameter:  60 cm"},
      {4, "No. of gores:         8"},
      {5, "Shroud lines:  66 -  84 cm"},
      {7, "Rate of descent         Fauna weight"},
      {8, "Slow                       57 gram"},
      {9, "Medium                     72 gram"},
      {10, "Fast                       86 gram"},
      {12, " x =   0.0 cm,  y =  11.8 cm"},
      {13, " x =   5.0 cm,  y =  11.6 cm"},
      {14, " x =  10.0 cm,  y =  11.1 cm"},
      {15, " x =  15.0 cm,  y =  10.3 cm"},
      {16, " x =  20.0 cm,  y =   9.3 cm"},
      {17, " x =  25.0 cm,  y =   7.9 cm"},
      {18, " x =  30.0 cm,  y =   6.4 cm"},
      {19, " x =  35.0 cm,  y =   4.6 cm"},
      {20, " x =  40.0 cm,  y =   2.8 cm"},
      {21, " x =  45.0 cm,  y =   0.8 cm"},
      {22, " x =  47.1 cm,  y =   0.0 cm"},
  });
  EXPECT_EQ(run.awaitExitCode(), "0\n");
  EXPECT_EQ(run.awaitScreen(report), report);
}

TEST_F(TerminalEnding, ALongScreenReportScrollsAndKeepsItsTail) {
  ProgramInTerminal run("--printer /nonexistent/lp0");
  reachWeightPrompt(run);
  for (const char* answer : {"7", "60", "8", "1"}) {
    run.type(answer);
    run.keys("Enter");
  }
  awaitRow(run, 2, "                      HIT ANY KEY TO CONTINUE");
  run.type("x");
  EXPECT_EQ(run.awaitExitCode(), "0\n");
  // 9 lines, 48 points (x = 0 to 47) and the apex: the window has scrolled, and
  // row 24 is the empty row after the last line end.
  Screen tail(25);
  for (int point = 26; point <= 47; ++point) {
    char line[64];
    std::snprintf(line, sizeof line, " x = %5.1f cm,", static_cast<double>(point));
    tail[point - 26] = line;
  }
  const Screen shown = run.screen();
  for (int row = 0; row < 23; ++row) {
    EXPECT_TRUE(shown[row].starts_with(row < 22 ? tail[row] : " x =  47.1 cm,  y =   0.0 cm"))
        << "row " << row + 1 << ": " << shown[row];
  }
  EXPECT_EQ(shown[23], "");
  EXPECT_EQ(shown[24], "") << "row 25 takes no part in the scrolling";
}

// A printer that takes its time (a pipe whose reader does not read yet): while the
// run waits for it, the screen already shows the whole dialogue, the last answer
// included, although its keys came all at once.
TEST_F(TerminalEnding, TheDialogueIsShownWhileThePrinterKeepsTheRunWaiting) {
  const ScratchDirectory scratch("canopex-busy-printer");
  const std::string fifo = scratch.file("printer");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ProgramInTerminal run("--printer " + shellQuoted(fifo));
  reachWeightPrompt(run);
  for (const char* answer : {"7", "10", "3"}) {
    run.type(answer);
    run.keys("Enter");
  }
  // About 7,900 point lines: far more than a pipe holds.
  run.type("0.001\r");
  const Screen shown = awaitRow(run, 13, "Distance between data-points (cm) 0.001");
  EXPECT_EQ(shown[12], "Distance between data-points (cm) 0.001");
  EXPECT_EQ(run.exitCode(), "") << "the printer has not taken the report yet";

  ::fcntl(reader, F_SETFL, 0);
  std::string printed;
  char buffer[65536];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
  ::close(reader);
  EXPECT_EQ(run.awaitExitCode(), "0\n");
  EXPECT_TRUE(printed.ends_with(" x =   7.9 cm,  y =   0.0 cm\r\n"));
}

}  // namespace
}  // namespace canopex::native
