/*
 * Hands out a descriptor's bytes one by one as keys, reading them in blocks. awaitKey and nextKey
 * both go through fill, which returns at once while unread bytes remain; awaitKey takes nothing,
 * so the nextKey after it finds its byte already buffered.
 */
#include "system/redirected_key_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/standard_stream_lost.h"

namespace canopex::system {

namespace {
constexpr std::size_t readSize = 4096;
}  // namespace

RedirectedKeySource::RedirectedKeySource(int fd) : fd_(fd) {}

bool RedirectedKeySource::keyWaiting() { return true; }

bool RedirectedKeySource::fill() {
  if (next_ < buffer_.size()) return true;
  if (ended_) return false;
  buffer_.resize(readSize);
  next_ = 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A stream left in non-blocking mode: wait until bytes come.
      pollfd ready{fd_, POLLIN, 0};
      // If poll itself fails, n is still negative and errno is now poll's, so the failure branch
      // below reports that.
      if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    if (n <= 0) {
      buffer_.clear();
      // Set before the throw: a failed read is reported once, and later calls see the end of
      // input.
      ended_ = true;
      if (n == 0) return false;
      failure_ = errno;
      throw console::StandardStreamLost();
    }
    buffer_.resize(static_cast<std::size_t>(n));
    return true;
  }
}

void RedirectedKeySource::awaitKey() {
  if (!fill()) throw console::EndOfInput();
}

console::KeyEvent RedirectedKeySource::nextKey() {
  if (!fill()) throw console::EndOfInput();
  // Through unsigned, so byte 0xE9 becomes key 233, not a negative value.
  return console::KeyEvent{static_cast<std::uint8_t>(buffer_[next_++]), 0};
}

void RedirectedKeySource::discardTypeAhead() {}

}  // namespace canopex::system
