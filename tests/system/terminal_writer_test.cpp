// The terminal's writer thread: every byte reaches the terminal once and in
// order, whatever the reader's pace, and an ending's wait for it is bounded.
#include "system/terminal/terminal_writer.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace canopex::system {
namespace {

// A pseudo-terminal in raw mode (bytes pass unchanged), or a pipe.
struct Channel {
  explicit Channel(bool terminal) {
    if (terminal) {
      termios raw{};
      ::cfmakeraw(&raw);
      if (::openpty(&reader, &writer, nullptr, &raw, nullptr) != 0) reader = writer = -1;
    } else {
      int ends[2];
      if (::pipe(ends) == 0) {
        reader = ends[0];
        writer = ends[1];
      }
    }
  }
  ~Channel() {
    if (writer >= 0) ::close(writer);
    if (reader >= 0) ::close(reader);
  }
  // Reads `size` bytes, a few at a time with pauses: a slow terminal.
  std::string readSlowly(std::size_t size) const {
    std::string got;
    char buffer[1500];
    while (got.size() < size) {
      const ssize_t n = ::read(reader, buffer, std::min(sizeof buffer, size - got.size()));
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
      if (got.size() % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return got;
  }
  int reader = -1, writer = -1;
};

std::string pattern(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('!' + (i * 7 + i / 91) % 90);
  return text;
}

TEST(TerminalWriter, DeliversEveryByteOnceAndInOrderThroughASlowReader) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "pseudo-terminal" : "pipe");
    Channel channel(terminal);
    ASSERT_GE(channel.writer, 0);
    const std::string text = pattern(600'000);
    std::string got;
    std::thread reader([&] { got = channel.readSlowly(text.size()); });
    {
      // A small buffer, so that it wraps and fills many times.
      TerminalWriter writer(channel.writer, 4093);
      for (std::size_t at = 0, piece = 1; at < text.size(); at += piece, piece = piece % 9000 + 977) {
        writer.write(text.data() + at, std::min(piece, text.size() - at));
      }
    }  // waits until everything has gone
    reader.join();
    EXPECT_EQ(got.size(), text.size());
    EXPECT_TRUE(got == text) << "bytes lost, doubled or out of order";
  }
}

TEST(TerminalWriter, AnEndingWaitsForATerminalThatTakesNothingOnlyForItsLimit) {
  Channel channel(true);
  ASSERT_GE(channel.writer, 0);
  const std::string text = pattern(400'000);  // more than the terminal holds unread
  TerminalWriter writer(channel.writer);
  std::thread producer([&] { writer.write(text.data(), text.size()); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(writer.drainedWithin(std::chrono::milliseconds(100)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // Once it reads, everything goes.
  const std::string got = channel.readSlowly(text.size());
  producer.join();
  EXPECT_TRUE(writer.drainedWithin(std::chrono::milliseconds(2000)));
  EXPECT_TRUE(got == text);
}

TEST(TerminalWriter, DropsTheRestOnceTheTerminalHasGone) {
  Channel channel(false);
  ASSERT_GE(channel.writer, 0);
  ::close(channel.reader);
  channel.reader = -1;
  std::signal(SIGPIPE, SIG_IGN);  // as main does
  TerminalWriter writer(channel.writer);
  const std::string text = pattern(200'000);
  writer.write(text.data(), text.size());
  EXPECT_TRUE(writer.drainedWithin(std::chrono::milliseconds(2000)));
}

}  // namespace
}  // namespace canopex::system
