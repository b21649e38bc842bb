/*
 * Gathers bytes in memory and passes them to a descriptor once 64 KiB are pending, on flush or at
 * destruction. The first failure is kept in failure_, drops the pending bytes and throws
 * StandardStreamLost; later writes and flushes then do nothing.
 */
#include "system/fd_byte_sink.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/standard_stream_lost.h"

namespace canopex::system {

namespace {
constexpr std::size_t flushThreshold = 64 * 1024;
}  // namespace

FdByteSink::FdByteSink(int fd) : fd_(fd) {}

FdByteSink::~FdByteSink() {
  // An exception leaving a destructor would terminate the process.
  try {
    flush();
  } catch (const console::StandardStreamLost&) {
    // The run has ended; the reason is kept.
  }
}

void FdByteSink::write(std::string_view bytes) {
  if (failure_ != 0) return;
  pending_.append(bytes);
  if (pending_.size() >= flushThreshold) flush();
}

void FdByteSink::flush() {
  std::size_t done = 0;
  while (failure_ == 0 && done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Standard output left in non-blocking mode: wait until it takes more.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd_, POLLOUT, 0};
      if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    if (n <= 0) {
      failure_ = n < 0 ? errno : EIO;
      pending_.clear();
      throw console::StandardStreamLost();
    }
    // A write may take only a part: when 60 of 100 bytes go out, the next round starts at byte 60.
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
}

}  // namespace canopex::system
