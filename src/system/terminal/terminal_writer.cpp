#include "system/terminal/terminal_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace canopex::system {

namespace {
// The most one write(2) takes, so that room comes back while a slow terminal
// is still reading.
constexpr std::size_t largestWrite = 64 * 1024;

// The terminal behind `fd` opened again, non-blocking: a description of the
// thread's own, whose flags nobody else shares. -1 for what is no terminal, or
// where it cannot be opened again.
int reopenedNonBlocking(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  return -1;
#else
  struct stat was {};
  if (::isatty(fd) != 1 || ::fstat(fd, &was) != 0) return -1;
  char path[48];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  const int own = ::open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (own < 0) return -1;
  struct stat is {};
  if (::fstat(own, &is) != 0 || !S_ISCHR(is.st_mode) || is.st_rdev != was.st_rdev) {
    ::close(own);
    return -1;
  }
  return own;
#endif
}
}  // namespace

TerminalWriter::TerminalWriter(int fd, std::size_t capacity)
    : fd_(fd),
      ownFd_(reopenedNonBlocking(fd)),
      capacity_(std::max<std::size_t>(capacity, 1)),
      ring_(new char[capacity_]) {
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

bool TerminalWriter::abandon() noexcept {
  abandoned_.store(true);
  // A write(2) under way on the thread's own descriptor returns at once.
  for (int waited = 0; waited < 100; ++waited) {
    if (!inWrite_.load()) return true;
    timespec pause{0, 1'000'000};
    ::nanosleep(&pause, nullptr);
  }
  return !inWrite_.load();
}

void TerminalWriter::pauseFor(FullTerminalPause::Duration pause) noexcept {
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(pause).count();
  timespec span{static_cast<time_t>(nanoseconds / 1'000'000'000), static_cast<long>(nanoseconds % 1'000'000'000)};
  ::nanosleep(&span, nullptr);
}

// The thread's writes: each write(2) is marked, and made only while the
// writing has not been abandoned, so that abandon() knows when none can come.
bool TerminalWriter::writeOut(const char* bytes, std::size_t size) noexcept {
  if (ownFd_ < 0) {
    inWrite_.store(true);
    const bool written = !abandoned_.load() && writeWholly(fd_, bytes, size);
    inWrite_.store(false);
    return written;
  }
  bool paused = false;  // the last write was followed by a pause
  while (size > 0) {
    inWrite_.store(true);
    if (abandoned_.load()) {
      inWrite_.store(false);
      return true;
    }
    const ssize_t written = ::write(ownFd_, bytes, size);
    const int error = errno;
    inWrite_.store(false);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
      if (size == 0) break;
      // The terminal is full: its reader takes a good part of it before
      // the next write.
      fullPause_.filled(static_cast<std::size_t>(written), paused);
      pauseFor(fullPause_.pause());
      paused = true;
    } else if (written < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
      if (!paused) {
        pauseFor(fullPause_.pause());
        paused = true;
        continue;
      }
      // Nothing taken in a whole pause: a terminal that takes nothing (flow
      // control, a frozen window) is waited for as long as it takes, in
      // short waits that see an abandon.
      pollfd room{ownFd_, POLLOUT, 0};
      ::poll(&room, 1, 20);
      paused = false;
    } else if (written < 0 && error == EINTR) {
      continue;
    } else {
      return false;  // hung up or gone
    }
  }
  return true;
}

bool writeWholly(int fd, const char* bytes, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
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
    if (!failed && !abandoned_.load()) failed = !writeOut(ring_.get() + at, count);
    head_.store(head + count);
    if (producerSleeps_.load()) {
      std::lock_guard lock(mutex_);
      bytesTaken_.notify_all();
    }
  }
}

}  // namespace canopex::system
