// The system's ends of redirected standard streams: standard input read as
// keys, one per byte, and standard output gathered and written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "console/keys/key_source.h"
#include "system/fd_byte_sink.h"
#include "system/redirected_key_source.h"

namespace canopex {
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
  EXPECT_EQ(keys.nextKey(), (KeyEvent{'a', 0}));
  EXPECT_EQ(keys.nextKey(), (KeyEvent{'\r', 0}));
  EXPECT_EQ(keys.nextKey(), (KeyEvent{0, 0}));
  keys.awaitKey();
  EXPECT_EQ(keys.nextKey(), (KeyEvent{0xfd, 0}));
  EXPECT_THROW(keys.awaitKey(), EndOfInput);
  EXPECT_THROW(keys.nextKey(), EndOfInput);
  EXPECT_THROW(keys.nextKey(), EndOfInput);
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

TEST(FdByteSink, AReaderThatWentAwayDoesNotEndTheRun) {
  std::signal(SIGPIPE, SIG_IGN);  // as main does
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  FdByteSink sink(fds[1]);
  sink.write("lost");
  sink.flush();
  sink.write("also lost");
  sink.flush();
  ::close(fds[1]);
  SUCCEED();  // still running: SIGPIPE did not end the process
}

}  // namespace
}  // namespace canopex
