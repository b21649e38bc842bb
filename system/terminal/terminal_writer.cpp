#include "system/terminal/terminal_writer.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace canopex {

namespace {
// The most one write(2) takes, so that room comes back while a slow terminal
// is still reading.
constexpr std::size_t largestWrite = 64 * 1024;

// After the terminal had no room: once it has some, the time it is given to
// make more before the next write.
constexpr long moreRoomNanoseconds = 500'000;

// A descriptor of its own for the terminal on `fd`, non-blocking without
// changing `fd` (whose open file is shared with the shell); -1 when there is
// none.
int nonBlockingTwin(int fd) {
  char path[PATH_MAX];
  if (::isatty(fd) == 0 || ::ttyname_r(fd, path, sizeof path) != 0) return -1;
  return ::open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}
}  // namespace

TerminalWriter::TerminalWriter(int fd, std::size_t capacity)
    : fd_(fd), ownFd_(nonBlockingTwin(fd)), capacity_(std::max<std::size_t>(capacity, 1)), ring_(new char[capacity_]) {
  // The thread starts with every signal blocked: the handlers are for the
  // program's own thread.
  sigset_t all, previous;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  try {
    thread_ = std::thread([this] { run(); });
  } catch (...) {
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (ownFd_ >= 0) ::close(ownFd_);
    throw;
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TerminalWriter::~TerminalWriter() {
  drain();
  {
    std::lock_guard lock(mutex_);
    stopping_.store(true);
  }
  bytesQueued_.notify_one();
  thread_.join();
  if (ownFd_ >= 0) ::close(ownFd_);
}

void TerminalWriter::write(const char* bytes, std::size_t size) {
  while (size > 0) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t room = capacity_ - (tail - head_.load());
    if (room == 0) {
      // Full: wait until a good part of it has gone, not for each byte.
      const std::size_t wanted = std::min(size, capacity_ / 4 + 1);
      std::unique_lock lock(mutex_);
      producerSleeps_.store(true);
      bytesTaken_.wait(lock, [&] { return capacity_ - (tail - head_.load()) >= wanted; });
      producerSleeps_.store(false);
      continue;
    }
    const std::size_t count = std::min(room, size);
    const std::size_t at = tail % capacity_;
    const std::size_t first = std::min(count, capacity_ - at);
    std::memcpy(ring_.get() + at, bytes, first);
    std::memcpy(ring_.get(), bytes + first, count - first);
    tail_.store(tail + count);
    if (writerSleeps_.load()) {
      std::lock_guard lock(mutex_);
      bytesQueued_.notify_one();
    }
    bytes += count;
    size -= count;
  }
}

void TerminalWriter::drain() {
  if (head_.load() == tail_.load()) return;
  std::unique_lock lock(mutex_);
  producerSleeps_.store(true);
  bytesTaken_.wait(lock, [&] { return head_.load() == tail_.load(); });
  producerSleeps_.store(false);
}

bool TerminalWriter::drainedWithin(std::chrono::milliseconds limit) const noexcept {
  for (long waited = 0;; ++waited) {
    if (head_.load() == tail_.load()) return true;
    if (waited >= limit.count()) return false;
    timespec pause{0, 1'000'000};
    ::nanosleep(&pause, nullptr);
  }
}

bool TerminalWriter::writeOut(const char* bytes, std::size_t size) const {
  const int fd = ownFd_ >= 0 ? ownFd_ : fd_;
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    const bool full = (written > 0 && static_cast<std::size_t>(written) < size) ||
                      (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    }
    if (full && ownFd_ >= 0) {
      // Our own non-blocking descriptor: wait for room as a blocking write
      // would, then a little longer for more of it.
      pollfd room{fd, POLLOUT, 0};
      while (::poll(&room, 1, -1) < 0 && errno == EINTR) {
      }
      if ((room.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
      continue;
    }
    if (written > 0) {
      continue;
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the terminal non-blocking: wait a while for room.
      pollfd room{fd, POLLOUT, 0};
      if (::poll(&room, 1, 1000) <= 0) return false;
    } else {
      return false;  // hung up or gone
    }
  }
  return true;
}

void TerminalWriter::run() {
  bool failed = false;
  for (;;) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t tail = tail_.load();
    if (head == tail) {
      std::unique_lock lock(mutex_);
      writerSleeps_.store(true);
      bytesQueued_.wait(lock, [&] { return tail_.load() != head || stopping_.load(); });
      writerSleeps_.store(false);
      if (tail_.load() == head) return;  // stopping, and nothing left
      continue;
    }
    const std::size_t at = head % capacity_;
    const std::size_t count = std::min({tail - head, capacity_ - at, largestWrite});
    // Once the terminal is gone, what comes is dropped: the program goes on.
    if (!failed) failed = !writeOut(ring_.get() + at, count);
    head_.store(head + count);
    if (producerSleeps_.load()) {
      std::lock_guard lock(mutex_);
      bytesTaken_.notify_all();
    }
  }
}

}  // namespace canopex
