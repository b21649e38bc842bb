// Whole runs printing as people print today: into a file, through a spooler
// command, and to a printer that stops taking bytes; and the README's own
// batch example, run as it stands there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/await_condition.h"
#include "tests/support/expected_dialogue.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Runs the built program with its report sent to a file, a shell command, a FIFO or a device, and
// compares the outcome with a run whose printer is a captured pipe. reference() supplies the
// report and dialogue of that working run, and screenAfterFallback() builds from them the output
// expected once the printer has failed. These answers are the intro key, weight 7, diameter 60, 8
// gores and spacing 5. They hold no key for the fallback's prompt, so a run that should fall back
// gets one more "k".
const std::string answers60 = "k7\r60\r8\r5\r";

// The arguments in "more" follow the printer's, as in "--printer-timeout 1". A printer that starts
// with "|" is a shell command that reads the report.
ProgramOutcome runWithPrinter(const std::string& printer, std::string input = answers60,
                              std::vector<std::string> more = {}) {
  ProgramRequest request;
  request.input = std::move(input);
  request.arguments = {"--printer", printer};
  for (auto& argument : more) request.arguments.push_back(std::move(argument));
  return runBuiltProgram(request);
}

// The report and the dialogue of a run whose printer works (a captured pipe).
ProgramOutcome reference(const std::string& input = answers60) {
  ProgramRequest request;
  request.input = input;
  request.printerPipe = true;
  return runBuiltProgram(request);
}

// The fallback shows the report from its first line, even when the printer already took part of
// it. The key that answers the notice is not echoed, so it has no place here.
std::string screenAfterFallback(const ProgramOutcome& working) {
  return working.standardOutput + notice + crlf("") + crlf("") + working.printer;
}

TEST(PrintingRun, AFileIsCreatedThenAppendedToAndAMissingFolderIsNotMade) {
  const ScratchDirectory scratch("canopex-file-printer");
  const ProgramOutcome working = reference();
  // With an empty report the comparison of the file below would hold even if nothing was printed.
  ASSERT_FALSE(working.printer.empty());
  const std::string path = scratch.file("report.txt");
  // The first run has to create the file, the second to add to it; an open that truncates would
  // leave one copy instead of two.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const ProgramOutcome outcome = runWithPrinter(path);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardOutput, working.standardOutput) << "nothing but the dialogue";
  }
  EXPECT_EQ(fileText(path), working.printer + working.printer);

  const std::string nowhere = scratch.file("missing/report.txt");
  const ProgramOutcome outcome = runWithPrinter(nowhere, answers60 + "k");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.standardOutput, screenAfterFallback(working));
  EXPECT_FALSE(fs::exists(scratch.file("missing")));
}

TEST(PrintingRun, TheDefaultDeviceIsNeverCreated) {
  // symlink_status does not follow links, so a dangling /dev/lp0 counts as present too.
  if (fs::exists(fs::symlink_status("/dev/lp0"))) GTEST_SKIP() << "this machine has a /dev/lp0";
  // Neither a pipe nor --printer is set, which leaves the program to its default device.
  ProgramRequest request;
  request.input = answers60 + "k";
  const ProgramOutcome outcome = runBuiltProgram(request);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.standardOutput, screenAfterFallback(reference()));
  EXPECT_FALSE(fs::exists(fs::symlink_status("/dev/lp0")));
}

TEST(PrintingRun, ASpoolerCommandGetsTheReportAndItsWordsComeAfterTheRun) {
  const ScratchDirectory scratch("canopex-spooler-run");
  const ProgramOutcome working = reference();
  const std::string job = scratch.file("job");
  // The echo writes to the command's own standard output, yet its words are expected on the
  // program's standard error, so that standard output holds the dialogue alone.
  const ProgramOutcome outcome =
      runWithPrinter("|cat > " + shellQuoted(job) + "; echo 'request id is q-7 (1 file(s))'");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(fileText(job), working.printer);
  EXPECT_EQ(outcome.standardOutput, working.standardOutput);
  EXPECT_EQ(outcome.standardError, "request id is q-7 (1 file(s))\n");
}

TEST(PrintingRun, ACommandThatFailsGivesTheFallbackAndItsWordsAfterTheRun) {
  const ProgramOutcome working = reference();
  struct Case {
    std::string command;
    std::string said;
  };
  // In the first and last case cat reads the whole report first, so the failure shows only in how
  // the command ends: by status 1, or by a signal, as $$ is the shell's own process id. In the
  // second the shell finds no command to run.
  const Case cases[] = {
      {"|cat > /dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1",
       "lp: The printer or class does not exist.\n"},
      {"|canopex-no-such-spooler", "not found"},
      {"|cat > /dev/null; echo 'stopped'; kill -KILL $$", "stopped\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const ProgramOutcome outcome = runWithPrinter(c.command, answers60 + "k");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardOutput, screenAfterFallback(working));
    // A search, because the shell puts words of its own around "not found".
    EXPECT_NE(outcome.standardError.find(c.said), std::string::npos) << outcome.standardError;
  }
}

// A pipe whose reader never reads, small enough for the report to fill it.
class StalledPipe {
 public:
  explicit StalledPipe(const ScratchDirectory& scratch) : path_(scratch.file("printer")) {
    EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer that does not exist yet. O_CLOEXEC
    // keeps the started program from inheriting the reading end.
    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(reader_, 0);
    // The kernel rounds the size up to whole pages and returns what it set, so this holds only
    // where a page is at most 4096 bytes.
    EXPECT_EQ(::fcntl(reader_, F_SETPIPE_SZ, 4096), 4096);
  }
  ~StalledPipe() { ::close(reader_); }
  const std::string& path() const { return path_; }
  // The bytes written and not yet read.
  int held() const {
    // Stays -1 when the ioctl fails, which no caller can mistake for a full pipe.
    int bytes = -1;
    ::ioctl(reader_, FIONREAD, &bytes);
    return bytes;
  }
  // Empties the pipe, so a second call returns only what was written since. The loop ends at 0
  // when no writer is left, or at -1 when the pipe is empty but still open for writing.
  std::string taken() const {
    std::string bytes;
    char buffer[8192];
    for (ssize_t n; (n = ::read(reader_, buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }

 private:
  std::string path_;
  // Held open for the object's life: with no reader a write would fail with EPIPE instead of
  // meeting a full pipe.
  int reader_ = -1;
};

// Diameter 60, spacing 0.1: some 14,000 bytes, more than the stalled pipe holds.
const std::string longAnswers = "k7\r60\r8\r0.1\r";

TEST(PrintingRun, APrinterThatTakesNothingTimesOutIntoTheFallback) {
  const ScratchDirectory scratch("canopex-stalled");
  const StalledPipe pipe(scratch);
  const ProgramOutcome working = reference(longAnswers);
  // The report must be far larger than the pipe, or it would fit and no timeout would come.
  ASSERT_GT(working.printer.size(), 3u * 4096u);
  const auto start = std::chrono::steady_clock::now();
  const ProgramOutcome outcome =
      runWithPrinter(pipe.path(), longAnswers + "k", {"--printer-timeout", "1"});
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(outcome.exitCode, 0);
  // Slightly under the one second asked for, to allow for coarse timing; there is no upper limit,
  // as a loaded machine may take longer.
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_EQ(outcome.standardOutput, screenAfterFallback(working));
  const std::string taken = pipe.taken();
  // What the printer got must be the start of the report, with no byte lost or repeated.
  EXPECT_TRUE(working.printer.starts_with(taken));
  EXPECT_GT(taken.size(), 0u);
  EXPECT_TRUE(taken.ends_with("\r\n")) << "whole lines only";
}

TEST(PrintingRun, CtrlCWhileThePrinterKeepsTheRunWaitingShowsTheFallback) {
  if (!tmuxAvailable()) FAIL() << "tmux is not installed (scripts/setup test installs it)";
  const ScratchDirectory scratch("canopex-stalled-break");
  const StalledPipe pipe(scratch);
  // The shell saves the program's exit status in a file the test reads later, and the sleep keeps
  // the pane alive so that its screen can still be read.
  TmuxSession run(programShellCommand() + " --printer " + shellQuoted(pipe.path()) +
                  " --printer-timeout 0; echo $? > \"$0/exit\"; sleep 600");
  // Rows count from 1 here but from 0 in the screen. It polls for up to 400 × 25 ms, or 10
  // seconds, and returns the last screen whether or not the row matched, so a caller that depends
  // on the text has to check it.
  const auto awaitRow = [&](int row, const std::string& text) {
    Screen shown;
    for (int attempt = 0; attempt < 400; ++attempt) {
      shown = run.screen();
      if (shown[row - 1] == text) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return shown;
  };
  // Keys are typed only after the screen that asks for them is up.
  awaitRow(16, "     bears or other stuffed fauna see the mentioned books.");
  run.type("k");
  awaitRow(4, "Fauna weight (gram)");
  for (const char* answer : {"7", "60", "8", "0.1"}) {
    run.type(answer);
    run.keys("Enter");
  }
  awaitRow(13, "Distance between data-points (cm) 0.1");
  // The pipe full to within a line (the printer writes whole lines): the run
  // is waiting for the printer.
  EXPECT_TRUE(awaitCondition([&] { return pipe.held() > 4096 - 80; })) << pipe.held();
  // The notice would take the first row, so an empty one shows that the fallback has not begun.
  EXPECT_EQ(run.screen()[0], "") << "still waiting for the printer";
  run.keys("C-c");
  const std::string noticeRow = "         * PRINTER NOT RESPONDING: DISPLAYING OUTPUT TO SCREEN *";
  Screen shown = awaitRow(1, noticeRow);
  EXPECT_EQ(shown[0], noticeRow);
  // The break key ended the wait; it is not the fallback's key as well: the
  // fallback's prompt stays, with no report under it.
  shown = awaitRow(2, "                      HIT ANY KEY TO CONTINUE");
  EXPECT_EQ(shown[1], "                      HIT ANY KEY TO CONTINUE");
  EXPECT_EQ(shown[22], "");
  EXPECT_EQ(fileText(run.directory() + "/exit"), "");
  run.type("k");
  // The report's last point lies at diameter × π / 4: 60 gives 47.1.
  shown = awaitRow(23, " x =  47.1 cm,  y =   0.0 cm");
  EXPECT_EQ(shown[22], " x =  47.1 cm,  y =   0.0 cm");
  // The redirection creates the file before echo fills it, so the wait is for content, not for
  // existence.
  for (int attempt = 0; attempt < 400 && fileText(run.directory() + "/exit").empty(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_EQ(fileText(run.directory() + "/exit"), "0\n");
}

// The batch example of the README, as a shell runs it there.
TEST(PrintingRun, TheReadmeBatchExampleEndsWithTheWholeReport) {
  std::ifstream readme(std::string(CANOPEX_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  const std::string text((std::istreambuf_iterator<char>(readme)), {});
  std::smatch example;
  // Group 1 is the command without its back-quotes. The quoted printf text may hold neither a
  // quote nor a back-quote.
  const std::regex batch("`(printf '[^'`]*' \\| canopex --printer /dev/full > out)`");
  ASSERT_TRUE(std::regex_search(text, example, batch)) << "the batch example is not in the README";
  std::string line = example[1];
  // Replaces the first "canopex" only, 7 characters long, so the printf text before it must not
  // contain that word.
  line.replace(line.find("canopex"), 7, programShellCommand());

  const ScratchDirectory scratch("canopex-readme");
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // no terminal to draw on
  // The example writes to the relative name "out", so the shell first moves into the scratch
  // directory.
  const std::string shellLine = "cd " + shellQuoted(scratch.path()) + " && " + line;
  const char* argv[] = {"sh", "-c", shellLine.c_str(), nullptr};
  pid_t child = -1;
  // posix_spawn takes pointers to non-const characters but does not change them, hence the cast.
  // shellLine has to live until the call returns.
  ASSERT_EQ(::posix_spawn(&child, "/bin/sh", nullptr, &attributes, const_cast<char**>(argv), environ),
            0);
  posix_spawnattr_destroy(&attributes);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string out = fileText(scratch.file("out"));
  EXPECT_NE(out.find("PRINTER NOT RESPONDING"), std::string::npos) << out;
  // 62.8 is 80 × π / 4, so the example's diameter has to be 80, and nothing may follow the last
  // point.
  EXPECT_TRUE(out.ends_with(crlf(" x =  62.8 cm,  y =   0.0 cm"))) << out;
}

}  // namespace
}  // namespace canopex::native
