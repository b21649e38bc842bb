// Runs whose streams or file printer fail under them: a full disk, a file-size
// limit, a reader that goes away, an input that cannot be read. Each is run
// by a shell in a session of its own (no terminal to draw on), with the limit
// set there by `ulimit -f`, which needs no privileges.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/expected_dialogue.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tmux_session.h"

namespace canopex::native {
namespace {

using namespace testing_support;

// Diameter 80 at spacing 0.01: a report of some 6,300 lines.
const std::string longAnswers = "k100\r80\r6\r0.01\r";

struct ShellRun {
  int status = -1;  // the wait status of the shell
  std::string standardError;
};

// `line` through /bin/sh in `folder`, where "in" holds `input`; the line's
// "PROGRAM" is the program under test. Its standard error goes to "err".
ShellRun runShell(const ScratchDirectory& folder, const std::string& input, std::string line) {
  std::ofstream(folder.file("in"), std::ios::binary) << input;
  for (std::size_t at; (at = line.find("PROGRAM")) != std::string::npos;) {
    line.replace(at, 7, programShellCommand());
  }
  const std::string script = "cd " + shellQuoted(folder.path()) + " && " + line;
  const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  ShellRun run;
  pid_t child = -1;
  if (::posix_spawn(&child, "/bin/sh", nullptr, &attributes, const_cast<char**>(argv), environ) == 0) {
    ::waitpid(child, &run.status, 0);
  }
  posix_spawnattr_destroy(&attributes);
  run.standardError = fileText(folder.file("err"));
  return run;
}

bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

ProgramOutcome reference(const std::string& input) {
  ProgramRequest request;
  request.input = input;
  request.printerPipe = true;
  return runBuiltProgram(request);
}

// Standard output that fails ends the run there, with one message and
// status 1; a reader that went away ends it quietly.
TEST(StreamFailure, StandardOutputThatFailsEndsTheRunWithItsReason) {
  const ScratchDirectory scratch("canopex-output-failure");
  struct Case {
    std::string line;
    std::string said;
  };
  const Case cases[] = {
      {"PROGRAM --printer job < in > /dev/full 2> err",
       "canopex: cannot write standard output: No space left on device\n"},
      {"ulimit -f 16; PROGRAM --printer /dev/full < in > out 2> err",
       "canopex: cannot write standard output: File too large\n"},
      {"{ PROGRAM --printer /dev/full < in 2> err; echo $? > status; } | head -c 100 > /dev/null", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ::unlink(scratch.file("job").c_str());
    const ShellRun run = runShell(scratch, longAnswers + "k", c.line);
    EXPECT_EQ(run.standardError, c.said);
    if (c.line.find("status") != std::string::npos) {
      EXPECT_EQ(fileText(scratch.file("status")), "1\n");
    } else {
      EXPECT_TRUE(exitedWith(run.status, 1)) << run.status;
    }
    // The run ended where the dialogue's text could not be written: before
    // the report.
    EXPECT_EQ(fileText(scratch.file("job")).size(), 0u);
  }
  struct stat out {};
  ASSERT_EQ(::stat(scratch.file("out").c_str(), &out), 0);
  EXPECT_LE(out.st_size, 16 * 1024);
}

TEST(StreamFailure, InputThatCannotBeReadIsReportedAfterTheIntro) {
  const ScratchDirectory scratch("canopex-input-failure");
  const ShellRun run = runShell(scratch, "", "PROGRAM --printer /dev/null < / > out 2> err");
  EXPECT_EQ(run.standardError, "canopex: cannot read standard input: Is a directory\n");
  EXPECT_TRUE(exitedWith(run.status, 1)) << run.status;
  EXPECT_TRUE(fileText(scratch.file("out")) == introBytes());
}

// A file printer that cannot take the whole report (the file-size limit is a
// printer error, not the end of the run) keeps whole lines only, so that the
// next run's report starts on a line of its own.
TEST(StreamFailure, AFilePrinterThatFillsUpKeepsWholeLinesAndTheReportGoesToTheScreen) {
  const ScratchDirectory scratch("canopex-file-limit");
  const ProgramOutcome working = reference(longAnswers);
  ASSERT_GT(working.printer.size(), 8u * 1024u);
  // The limit holds for the program only: its standard output goes to a
  // file through a pipe.
  const ShellRun limited = runShell(
      scratch, longAnswers + "k",
      "(ulimit -f 8; PROGRAM --printer report.txt < in 2> err; echo $? > status) | cat > out");
  EXPECT_EQ(fileText(scratch.file("status")), "0\n");
  EXPECT_EQ(limited.standardError, "");
  EXPECT_TRUE(fileText(scratch.file("out")) ==
              working.standardOutput + notice + crlf("") + crlf("") + working.printer);
  const std::string kept = fileText(scratch.file("report.txt"));
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LE(kept.size(), 8u * 1024u);
  EXPECT_TRUE(working.printer.starts_with(kept));
  EXPECT_TRUE(kept.ends_with("\r\n")) << "ends with: " << kept.substr(kept.size() - 20);

  const ShellRun next = runShell(scratch, longAnswers, "PROGRAM --printer report.txt < in > out 2> err");
  EXPECT_TRUE(exitedWith(next.status, 0)) << next.status;
  EXPECT_TRUE(fileText(scratch.file("report.txt")) == kept + working.printer);
}

}  // namespace
}  // namespace canopex::native
