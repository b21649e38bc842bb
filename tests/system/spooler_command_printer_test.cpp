// A spooler command as printer: it runs only once the report has ended and
// gets exactly the bytes, its own output is kept for after the run, and its
// failure, its early end and its stall are the errors of a printer.
#include "system/spooler_command_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "runtime/run_time_error.h"
#include "tests/support/raised_error.h"
#include "tests/support/scratch_directory.h"

namespace canopex::system {
namespace {

using std::chrono::milliseconds;
using testing_support::ScratchDirectory;

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SpoolerCommandPrinterTest : public testing::Test {
 protected:
  // As in the program: a reader that went away is EPIPE, not the end of us.
  void SetUp() override { ::signal(SIGPIPE, SIG_IGN); }
  ScratchDirectory scratch_{"canopex-spooler"};
};

TEST_F(SpoolerCommandPrinterTest, TheCommandReadsExactlyTheBytesAndItsWordsAreKept) {
  const std::string copy = scratch_.file("job");
  SpoolerCommandPrinter printer("echo 'request id is q-1'; cat > '" + copy + "'; echo done >&2",
                                {.timeout = std::chrono::seconds(10)});
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  bytes += std::string(70000, 'p') + "\r\n";
  printer.open();
  printer.write(bytes);
  printer.finish();
  printer.close();
  EXPECT_EQ(contentsOf(copy), bytes);
  EXPECT_EQ(printer.messages(), "request id is q-1\ndone\n");
}

// Without a pipe for its words the command still prints; the run says after
// it that they were lost.
TEST_F(SpoolerCommandPrinterTest, WordsThatCannotBeKeptDoNotFailTheReport) {
  const std::string copy = scratch_.file("job");
  SpoolerCommandPrinter printer("cat > '" + copy + "'; echo 'request id is q-2'",
                                {.timeout = std::chrono::seconds(10)});
  // Descriptors used up but two: the report's file fits, a pipe for the
  // words does not.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
  rlimit few = before;
  few.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
  std::vector<int> taken;
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
  for (int i = 0; i < 2; ++i) {
    ::close(taken.back());
    taken.pop_back();
  }
  printer.open();
  for (const int fd : taken) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &before);
  printer.write("Parachute diameter:  60 cm\r\n");
  printer.finish();
  printer.close();
  EXPECT_EQ(contentsOf(copy), "Parachute diameter:  60 cm\r\n");
  EXPECT_EQ(printer.messages(),
            "canopex: what the printer command said could not be kept: Too many open files\n");
}

TEST_F(SpoolerCommandPrinterTest, ACommandThatFailsIsADeviceFaultAtTheFinish) {
  struct Case {
    const char* command;
    const char* said;  // part of what it said
  };
  const Case cases[] = {
      {"cat > /dev/null; echo 'no such queue' >&2; exit 3", "no such queue"},
      {"cat > /dev/null; kill -TERM $$", ""},
      {"canopex-no-such-command-here", "not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    SpoolerCommandPrinter printer(c.command, {.timeout = std::chrono::seconds(10)});
    printer.open();
    // A command that ends without reading may or may not have taken a short
    // report yet; either way the report fails.
    const auto raised = testing_support::raisedError([&] {
      printer.write("Parachute diameter:  60 cm\r\n");
      printer.finish();
    });
    ASSERT_TRUE(raised.has_value());
    if (std::string(c.command).starts_with("cat")) {
      EXPECT_EQ(*raised, runtime::error::DeviceFault);
    }
    printer.close();
    EXPECT_NE(printer.messages().find(c.said), std::string::npos) << printer.messages();
  }
}

// The command runs only once the report has ended, on the whole of it: a
// report that is not finished (an error, an ending of the run) starts none.
TEST_F(SpoolerCommandPrinterTest, NoCommandRunsBeforeTheReportHasEnded) {
  const std::string started = scratch_.file("started"), copy = scratch_.file("job");
  const std::string command = "touch '" + started + "'; cat > '" + copy + "'";
  const std::string report = std::string(3 << 20, 'r') + "\r\n";
  {
    SpoolerCommandPrinter printer(command, {.timeout = std::chrono::seconds(10)});
    printer.open();
    printer.write(report);
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(started)) << "the command ran before the report ended";
    printer.close();  // a report cut short
  }
  std::this_thread::sleep_for(milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(started));

  SpoolerCommandPrinter printer(command, {.timeout = std::chrono::seconds(10)});
  printer.open();
  printer.write(report);
  printer.write("the last line\r\n");
  printer.finish();
  printer.close();
  EXPECT_TRUE(std::filesystem::exists(started));
  EXPECT_EQ(contentsOf(copy), report + "the last line\r\n");
}

// Bytes left unread fail the report, unless a reader the command left
// behind takes them all.
TEST_F(SpoolerCommandPrinterTest, ACommandThatLeavesBytesUnreadIsADeviceFault) {
  for (const char* command : {"exec 0<&-; sleep 0.2", "true", "head -c 10 > /dev/null"}) {
    SCOPED_TRACE(command);
    SpoolerCommandPrinter printer(command, {.timeout = std::chrono::seconds(10)});
    printer.open();
    printer.write(std::string(1 << 20, 'x'));
    EXPECT_EQ(testing_support::raisedError([&] { printer.finish(); }), runtime::error::DeviceFault);
    printer.close();
  }
  const std::string copy = scratch_.file("job");
  SpoolerCommandPrinter printer("exec 3<&0; (sleep 0.3; cat <&3 > '" + copy + "') & exit 0",
                                {.timeout = std::chrono::seconds(10)});
  printer.open();
  printer.write(std::string(1 << 20, 'y'));
  printer.finish();
  printer.close();
  EXPECT_EQ(contentsOf(copy), std::string(1 << 20, 'y'));
}

// Beyond its limit the report is a full printer, as /dev/full is; the bytes
// that fit are kept, and no command runs.
TEST_F(SpoolerCommandPrinterTest, AReportBeyondTheLimitIsAFullPrinter) {
  EXPECT_EQ(SpoolerCommandPrinter::reportLimit, std::uint64_t{1} << 30);
  const std::string started = scratch_.file("started");
  SpoolerCommandPrinter printer("touch '" + started + "'; cat > /dev/null",
                                {.timeout = std::chrono::seconds(10)}, 1000);
  printer.open();
  printer.write(std::string(600, 'a'));
  EXPECT_EQ(testing_support::raisedError([&] { printer.write(std::string(600, 'b')); }),
            runtime::error::OutOfPaper);
  printer.close();
  EXPECT_FALSE(std::filesystem::exists(started));
}

TEST_F(SpoolerCommandPrinterTest, AStalledCommandTimesOutAndIsStopped) {
  using Clock = std::chrono::steady_clock;
  SpoolerCommandPrinter printer("sleep 60", {.timeout = milliseconds(300)});
  printer.open();
  printer.write(std::string(1 << 20, 'x'));
  const auto start = Clock::now();
  EXPECT_EQ(testing_support::raisedError([&] { printer.finish(); }), runtime::error::DeviceTimeout);
  printer.close();
  const auto took = Clock::now() - start;
  EXPECT_GE(took, milliseconds(250));
  EXPECT_LT(took, std::chrono::seconds(5)) << "the command was stopped, not waited for";

  // A command that takes its input but does not end in time fails too.
  SpoolerCommandPrinter slow("cat > /dev/null; sleep 60", {.timeout = milliseconds(300)});
  slow.open();
  slow.write("x\r\n");
  EXPECT_EQ(testing_support::raisedError([&] { slow.finish(); }), runtime::error::DeviceTimeout);
  const auto closing = Clock::now();
  slow.close();
  EXPECT_LT(Clock::now() - closing, std::chrono::seconds(3));
}

}  // namespace
}  // namespace canopex::system
