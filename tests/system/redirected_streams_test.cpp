// The system's ends of redirected standard streams: standard input read as
// keys, one per byte, and standard output gathered and written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "console/keys/key_source.h"
#include "console/standard_stream_lost.h"
#include "system/fd_byte_sink.h"
#include "system/redirected_key_source.h"

namespace canopex::system {
namespace {

// Standard input as a pipe already holding `bytes` and closed behind them.
class InputPipe {
 public:
  explicit InputPipe(const std::string& bytes) {
    EXPECT_EQ(::pipe(fds_), 0);
    EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds_[1]);
  }
  ~InputPipe() { ::close(fds_[0]); }
  int fd() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
};

std::string readAll(int fd) {
  std::string all;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
  return all;
}

TEST(RedirectedKeySource, EachByteIsOneKeyUntilTheEnd) {
  InputPipe input(std::string("a\r\0\xfd", 4));
  RedirectedKeySource keys(input.fd());
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.nextKey(), (console::KeyEvent{'a', 0}));
  EXPECT_EQ(keys.nextKey(), (console::KeyEvent{'\r', 0}));
  EXPECT_EQ(keys.nextKey(), (console::KeyEvent{0, 0}));
  keys.awaitKey();
  EXPECT_EQ(keys.nextKey(), (console::KeyEvent{0xfd, 0}));
  EXPECT_THROW(keys.awaitKey(), console::EndOfInput);
  EXPECT_THROW(keys.nextKey(), console::EndOfInput);
  EXPECT_THROW(keys.nextKey(), console::EndOfInput);
}

// Input that cannot be read is not its end: the run ends with the reason kept.
TEST(RedirectedKeySource, AReadThatFailsEndsTheRunWithItsReason) {
  const int folder = ::open("/", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  RedirectedKeySource keys(folder);
  EXPECT_THROW(keys.nextKey(), console::StandardStreamLost);
  EXPECT_EQ(keys.failure(), EISDIR);
  EXPECT_THROW(keys.nextKey(), console::EndOfInput);
  ::close(folder);
}

TEST(FdByteSink, HoldsBytesUntilFlushAndWritesThemAll) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const int fd = ::fileno(file);
  {
    FdByteSink sink(fd);
    sink.write("ab\r\n");
    EXPECT_EQ(readAll(fd), "");
    sink.flush();
    EXPECT_EQ(readAll(fd), "ab\r\n");
    ::lseek(fd, 0, SEEK_END);
    sink.write(std::string(300000, 'x'));  // past the buffer's own limit
    sink.write("end");
  }  // the destructor flushes the rest
  EXPECT_EQ(readAll(fd), "ab\r\n" + std::string(300000, 'x') + "end");
  std::fclose(file);
}

// A write that fails ends the run once, with its reason kept; what comes
// after it is dropped without ending anything again. A reader that went away
// is such a failure, not the end of the process (SIGPIPE).
TEST(FdByteSink, AWriteThatFailsEndsTheRunOnceAndKeepsItsReason) {
  std::signal(SIGPIPE, SIG_IGN);  // as main does
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  struct Case {
    int fd;
    int reason;
  };
  for (const Case& c : {Case{fds[1], EPIPE}, Case{full, ENOSPC}}) {
    SCOPED_TRACE(c.reason);
    FdByteSink sink(c.fd);
    sink.write("lost");
    EXPECT_EQ(sink.failure(), 0) << "nothing written yet";
    EXPECT_THROW(sink.flush(), console::StandardStreamLost);
    EXPECT_EQ(sink.failure(), c.reason);
    sink.write(std::string(100000, 'x'));
    EXPECT_NO_THROW(sink.flush());
  }
  ::close(fds[1]);
  ::close(full);
}

}  // namespace
}  // namespace canopex::system
