// Spooler commands run end to end, the way a user's own `|COMMAND` behaves:
// what reached the printer (the command's job file), what the screen got,
// what came on standard error, and that no process of the command is left
// once it has failed or the run has ended. The program runs with a
// pseudo-terminal as its controlling terminal, so that a command that reaches
// for the terminal would show it there.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "system/signals/signals.h"
#include "tests/support/expected_dialogue.h"
#include "tests/support/program_on_terminal.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using namespace testing_support;
using namespace std::chrono_literals;

const std::string answers = "k100\r80\r6\r7.5\r";

// The processes whose parent is `parent` now, zombies included, as
// "PID STATE NAME".
std::vector<std::string> childrenOf(pid_t parent) {
  std::vector<std::string> found;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return {"/proc cannot be read"};
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    const std::string stat = fileText(std::string("/proc/") + entry->d_name + "/stat");
    // PID (NAME) STATE PPID ...; the name may hold blanks and parentheses.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = '?';
    long ppid = -1;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &ppid) != 2) continue;
    if (ppid == parent) {
      found.push_back(std::string(entry->d_name) + " " + state + " " +
                      stat.substr(stat.find('(') + 1, close - stat.find('(') - 1));
    }
  }
  ::closedir(proc);
  return found;
}

// Every process that a run starts inherits this test's mark in its
// environment, so a command left behind by the program shows up here, to be
// named and stopped, whoever its parent is now (an emulator has no way to make
// the test adopt orphans).
const std::string leftoverMark = "CANOPEX_SPOOLER_TEST=" + std::to_string(::getpid());

// The processes other than this one that carry the mark, as "PID STATE NAME".
// A zombie's environment cannot be read, so those that are gone are not named.
std::vector<std::string> markedProcesses() {
  std::vector<std::string> found;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return {"/proc cannot be read"};
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    if (std::atoi(entry->d_name) == ::getpid()) continue;
    const std::string environment = fileText(std::string("/proc/") + entry->d_name + "/environ");
    if (('\0' + environment).find('\0' + leftoverMark + '\0') == std::string::npos) continue;
    const std::string stat = fileText(std::string("/proc/") + entry->d_name + "/stat");
    const auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    char state = '?';
    if (std::sscanf(stat.c_str() + close + 1, " %c", &state) != 1) continue;
    found.push_back(std::string(entry->d_name) + " " + state + " " +
                    stat.substr(open + 1, close - open - 1));
  }
  ::closedir(proc);
  return found;
}

class SpoolerCommand : public testing::Test {
 protected:
  void SetUp() override {
    const auto equals = leftoverMark.find('=');
    ASSERT_EQ(::setenv(leftoverMark.substr(0, equals).c_str(),
                       leftoverMark.substr(equals + 1).c_str(), 1), 0);
  }
  void TearDown() override { EXPECT_EQ(stopLeftovers(), std::vector<std::string>{}); }

  // What is left of the runs: the orphans this process adopted that still
  // run, each then killed by its process id and reaped. A command that was
  // stopped as it should be may take a moment to go; the zombies of its
  // processes are reaped here as they come.
  // `running` is a run still going on, which is not one of them.
  static std::vector<std::string> stopLeftovers(pid_t running = -1) {
    std::vector<std::string> left;
    for (int attempt = 0; attempt < 50; ++attempt) {
      left.clear();
      for (const std::string& process : markedProcesses()) {
        const pid_t pid = std::atoi(process.c_str());
        if (pid == running) continue;
        if (process.find(" Z ") != std::string::npos) {
          ::waitpid(pid, nullptr, WNOHANG);
        } else {
          left.push_back(process);
        }
      }
      if (left.empty()) return left;
      std::this_thread::sleep_for(20ms);
    }
    for (const std::string& child : left) {
      const pid_t pid = std::atoi(child.c_str());
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    return left;
  }

  ScratchDirectory scratch_{"canopex-spooler-command"};
};

std::string withoutCarriageReturns(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    plain += text[i];
  }
  return plain;
}

// The report and the dialogue of a run whose printer works.
ProgramOutcome reference() {
  ProgramRequest request;
  request.input = answers;
  request.printerPipe = true;
  return runBuiltProgram(request);
}

bool isCrash(int signal) {
  for (const int crash : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP}) {
    if (signal == crash) return true;
  }
  return false;
}

// The words a command said, as the program keeps them: the first and the last
// 32 KiB, and one line between them for what was left out.
std::string keptWords(const std::string& said) {
  constexpr std::size_t half = 32 * 1024;
  if (said.size() <= 2 * half) return said;
  return said.substr(0, half) + "\ncanopex: " + std::to_string(said.size() - 2 * half) +
         " bytes of the printer command's output left out here\n" + said.substr(said.size() - half);
}

TEST_F(SpoolerCommand, EachCommandGivesItsPrinterScreenAndWords) {
  const ProgramOutcome working = reference();
  ASSERT_FALSE(working.printer.empty());
  const std::string fallback = working.standardOutput + notice + crlf("") + crlf("") + working.printer;
  const std::string manyWords = "first\n" + std::string(300000, 'x') + "\nlast\n";
  enum class Job { Report, None, Unread };
  struct Case {
    std::string command;
    std::vector<std::string> environment;
    Job job;                      // what the job file holds
    bool printed;                 // the report printed, or the fallback on the screen
    std::string words;            // on standard error after the run
    bool wordsAreAPart = false;   // words is a part of what came
  };
  const Case cases[] = {
      {"cat > job; echo 'request id is Q-1'", {}, Job::Report, true, "request id is Q-1\n"},
      // Ends without reading, or without reading all of it: a printer that
      // failed, whatever its exit status.
      {"true", {}, Job::None, false, ""},
      {"head -c 10 > job", {}, Job::Unread, false, ""},
      {"cat > job &", {}, Job::Unread, false, ""},
      // A reader it leaves behind still takes the report.
      {"exec 3<&0; { sleep 0.2; cat <&3 > job; } &", {}, Job::Report, true, ""},
      // Its words bounded, without a file.
      {"cat > job; echo first; head -c 300000 /dev/zero | tr '\\0' x; echo; echo last", {},
       Job::Report, true, keptWords(manyWords)},
      {"cat > job; echo 'request id is Q-2'", {"TMPDIR=/nonexistent"}, Job::Report, true,
       "request id is Q-2\n"},
      // Without a controlling terminal it can neither draw on it nor wait for it.
      {"printf 'Password: ' > /dev/tty; read -r pw < /dev/tty; cat > job", {}, Job::Report, true,
       "/dev/tty", true},
      {"read -r pw < /dev/tty && cat > job", {}, Job::None, false, "/dev/tty", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ::unlink(scratch_.file("job").c_str());
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    TerminalProgramRequest request;
    request.redirected = true;
    request.input = answers + "k";
    request.environment = c.environment;
    request.arguments = {"--printer", "|cd " + shellQuoted(scratch_.path()) + " && { " + c.command + "\n}",
                         "--printer-timeout", "3"};
    ProgramOnTerminal run(terminal, request);
    ASSERT_TRUE(run.started());
    const auto start = std::chrono::steady_clock::now();
    const int status = run.awaitEnd();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms) << "it waited for a time-out";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(run.redirectedOutput(), c.printed ? working.standardOutput : fallback);
    // Standard error is the terminal: nothing else may have come there.
    const std::string said = withoutCarriageReturns(run.shown());
    if (c.wordsAreAPart) {
      EXPECT_NE(said.find(c.words), std::string::npos) << said;
      EXPECT_EQ(said.find("Password"), std::string::npos) << said;
    } else {
      EXPECT_EQ(said.size(), c.words.size());
      EXPECT_TRUE(said == c.words) << said.substr(0, 300);
    }
    // Nothing of it is left once the run has ended (a reader it left behind
    // ends with the report's end), and only then is its job complete.
    EXPECT_EQ(childrenOf(run.pid()), std::vector<std::string>{});
    EXPECT_EQ(stopLeftovers(), std::vector<std::string>{});
    const bool jobMade = ::access(scratch_.file("job").c_str(), F_OK) == 0;
    const std::string job = fileText(scratch_.file("job"));
    switch (c.job) {
      case Job::Report:
        EXPECT_TRUE(job == working.printer) << job.size() << " bytes of " << working.printer.size();
        break;
      case Job::None:
        EXPECT_FALSE(jobMade);
        break;
      case Job::Unread:
        EXPECT_LT(job.size(), working.printer.size());
        break;
    }
  }
}

// A run that a signal ends before its report has ended starts no command:
// some 95 MB at spacing 0.00002 take the run about a second, and every ending
// signal comes a fifth of a second into it.
TEST_F(SpoolerCommand, ASignalBeforeTheReportHasEndedStartsNoCommand) {
  for (int index = 0; index < system::endingSignalCount(); ++index) {
    const int signal = system::endingSignal(index);
    const std::string name = std::to_string(signal) + " (" + strsignal(signal) + ")";
    SCOPED_TRACE(name);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    TerminalProgramRequest request;
    request.redirected = true;
    request.input = "k100\r80\r6\r0.00002\r";
    request.arguments = {"--printer", "|cd " + shellQuoted(scratch_.path()) + " && : > started && cat > job"};
    ProgramOnTerminal run(terminal, request);
    ASSERT_TRUE(run.started());
    std::this_thread::sleep_for(200ms);
    if (::kill(run.pid(), signal) != 0) {
      // qemu-user keeps the highest real-time signals for itself.
      ASSERT_TRUE(errno == EINVAL && !emulatorName().empty()) << std::strerror(errno);
      ::kill(run.pid(), SIGKILL);
      run.awaitEnd();
      continue;
    }
    const int status = run.awaitEnd();
    ASSERT_NE(status, -1) << "the program did not end";
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    } else {
      // A crash handler of the build (a sanitizer) ends the process its own
      // way once ours has run.
      EXPECT_TRUE(isCrash(signal) && WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    }
    EXPECT_EQ(stopLeftovers(), std::vector<std::string>{});
    EXPECT_FALSE(::access(scratch_.file("started").c_str(), F_OK) == 0) << "a command was started";
  }
}

// Once the report has ended the command has all of it: a signal that then
// ends the run, SIGKILL included, leaves it to submit the whole report, and
// what it said so far still comes out (not after SIGKILL, which no handler
// sees).
TEST_F(SpoolerCommand, ASignalAfterTheReportHasEndedLeavesTheCommandTheWholeReport) {
  ProgramRequest whole;
  whole.input = "k100\r80\r6\r0.001\r";
  whole.printerPipe = true;
  const std::string report = runBuiltProgram(whole).printer;
  ASSERT_GT(report.size(), 1'000'000u);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    ::unlink(scratch_.file("job").c_str());
    ::unlink(scratch_.file("done").c_str());
    ::unlink(scratch_.file("started").c_str());
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    TerminalProgramRequest request;
    request.redirected = true;
    request.input = whole.input;
    request.arguments = {"--printer", "|cd " + shellQuoted(scratch_.path()) +
                                          " && echo 'request id is Q-42' && : > started && "
                                          "sleep 0.5 && cat > job && : > done"};
    ProgramOnTerminal run(terminal, request);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.awaitCondition([&] { return ::access(scratch_.file("started").c_str(), F_OK) == 0; }));
    ASSERT_EQ(::kill(run.pid(), signal), 0);
    const int status = run.awaitEnd();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    ASSERT_TRUE(run.awaitCondition([&] { return ::access(scratch_.file("done").c_str(), F_OK) == 0; }))
        << "the command did not go on";
    EXPECT_EQ(fileText(scratch_.file("job")), report);
    if (signal != SIGKILL) {
      EXPECT_NE(run.shown().find("request id is Q-42"), std::string::npos) << run.shown();
    }
    EXPECT_EQ(stopLeftovers(), std::vector<std::string>{});
  }
}

// The break key or the time-out ends a wait for the command, or an error of
// the report's own ends the report: the command has then failed, and is
// stopped and reaped before the notice waits for its key. A spooler that
// submits its job at the end of its input ("part", then "job") submits none.
TEST_F(SpoolerCommand, ACommandGivenUpIsStoppedBeforeTheNoticeWaits) {
  struct Case {
    const char* how;
    std::string command;
    std::string answers;
    std::vector<std::string> options;
    bool breakKey;
  };
  const std::string slowReader =
      "while IFS= read -r l; do printf '%s\\n' \"$l\"; sleep 0.01; done > part && mv part job";
  const Case cases[] = {
      {"Ctrl+C", slowReader, "100\r80\r6\r0.01\r", {}, true},
      {"time-out", "head -c 1 > part; sleep 30 && mv part job", "100\r80\r6\r0.01\r",
       {"--printer-timeout", "1"}, false},
      // No gores: the report's lines after the first ones divide by zero.
      {"an error in the report", "cat > part && mv part job", "100\r80\r0\r7.5\r", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ::unlink(scratch_.file("part").c_str());
    ::unlink(scratch_.file("job").c_str());
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    TerminalProgramRequest request;
    request.arguments = {"--printer", "|cd " + shellQuoted(scratch_.path()) + " && { " + c.command + "\n}"};
    request.arguments.insert(request.arguments.end(), c.options.begin(), c.options.end());
    ProgramOnTerminal run(terminal, request);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.awaitRawMode());
    run.type("k");
    ASSERT_TRUE(run.awaitCondition([&] { return run.shown().find("Fauna weight") != std::string::npos; }));
    run.type(c.answers);
    if (c.breakKey) {
      ASSERT_TRUE(run.awaitCondition([&] { return !fileText(scratch_.file("part")).empty(); }));
      std::this_thread::sleep_for(500ms);
      run.type("\x03");
    }
    ASSERT_TRUE(run.awaitCondition(
        [&] { return run.shown().find("HIT ANY KEY TO CONTINUE") != std::string::npos; }));
    EXPECT_EQ(childrenOf(run.pid()), std::vector<std::string>{}) << "the command is still there";
    EXPECT_EQ(stopLeftovers(run.pid()), std::vector<std::string>{});
    const std::size_t printed = fileText(scratch_.file("part")).size();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(fileText(scratch_.file("part")).size(), printed) << "the job still grows";
    ASSERT_EQ(::kill(run.pid(), SIGTERM), 0);
    run.awaitEnd();
    EXPECT_EQ(stopLeftovers(), std::vector<std::string>{});
    EXPECT_FALSE(::access(scratch_.file("job").c_str(), F_OK) == 0) << "a cut-short job was submitted";
  }
}

}  // namespace
}  // namespace canopex::native
