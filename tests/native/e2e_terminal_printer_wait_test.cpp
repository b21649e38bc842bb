// A window that shrinks while the run waits for the printer: the notice that
// asks for a larger window comes at once, as in every other wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/program_on_terminal.h"
#include "tests/support/scratch_directory.h"

namespace canopex::native {
namespace {

using namespace testing_support;

TEST(PrinterWaitOnTerminal, AWindowThatShrinksShowsTheSizeNoticeAtOnce) {
  const ScratchDirectory scratch("canopex-wait-resize");
  // A pipe that is never read, of one page: the report fills it at once.
  const std::string printer = scratch.file("printer");
  ASSERT_EQ(::mkfifo(printer.c_str(), 0600), 0);
  const int reader = ::open(printer.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::fcntl(reader, F_SETPIPE_SZ, 4096), 4096);

  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ready());
  TerminalProgramRequest request;
  request.arguments = {"--printer", printer, "--printer-timeout", "0"};
  ProgramOnTerminal run(terminal, request);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.awaitRawMode());
  run.type("k");
  ASSERT_TRUE(run.awaitCondition([&] { return run.shown().find("Fauna weight") != std::string::npos; }));
  run.type("7\r60\r8\r0.1\r");
  ASSERT_TRUE(run.awaitCondition([&] { return run.shown().find("points (cm) 0.1") != std::string::npos; }));
  run.read(300);  // the run now waits for the printer
  const std::size_t before = run.shown().size();
  winsize smaller{};
  smaller.ws_row = 20;
  smaller.ws_col = 60;
  ASSERT_EQ(::ioctl(terminal.master, TIOCSWINSZ, &smaller), 0);
  EXPECT_TRUE(run.awaitCondition([&] {
    return run.shown().find("needs a window of 80 x 25 (this one is 60 x 20)", before) != std::string::npos;
  })) << run.shown().substr(before);
  ::close(reader);
}

}  // namespace
}  // namespace canopex::native
