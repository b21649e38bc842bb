#include "system/terminal/fd_terminal_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <system_error>

#include "system/signals/signals.h"

namespace canopex::system {

namespace {

// How long an ending waits for the bytes before its own.
constexpr std::chrono::milliseconds drainLimit{1000};

long long nowNs() noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Writes what it can of the bytes to a non-blocking descriptor until the
// deadline; a terminal without room at `flushAtNs` has what the kernel holds
// for it dropped (on `terminalFd`), and the bytes are written again from
// their start (the hand-back's begin with CAN, which ends a sequence cut
// short). Safe in a signal handler.
void writeBefore(int fd, int terminalFd, const char* bytes, std::size_t size, long long flushAtNs,
                 long long deadlineNs) noexcept {
  bool flushed = false;
  const char* const first = bytes;
  const std::size_t whole = size;
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
    const long long now = nowNs();
    if (now >= deadlineNs) return;
    if (!flushed && now >= flushAtNs) {
      // What of the bytes the kernel held goes too: all of them again.
      ::tcflush(terminalFd, TCOFLUSH);
      flushed = true;
      bytes = first;
      size = whole;
      continue;
    }
    pollfd room{fd, POLLOUT, 0};
    ::poll(&room, 1, static_cast<int>(std::min<long long>((deadlineNs - now) / 1'000'000 + 1, 20)));
  }
}

}  // namespace

FdTerminalPort::~FdTerminalPort() {
  activeWriter_.store(nullptr);
  writer_.reset();
}

void FdTerminalPort::write(const char* bytes, std::size_t size) noexcept {
  if (!writerTried_) {
    writerTried_ = true;
    try {
      writer_ = std::make_unique<TerminalWriter>(fd_);
      activeWriter_.store(writer_.get());
    } catch (const std::exception&) {
      writer_.reset();  // no thread: written at once
    }
  }
  if (writer_) {
    try {
      writer_->write(bytes, size);
      return;
    } catch (const std::system_error&) {
      // Its lock failed (it never does in practice): written at once.
    }
  }
  // A terminal that hung up loses the screen; the program goes on.
  writeWholly(fd_, bytes, size);
}

void FdTerminalPort::abandon() noexcept {
  if (abandoned_.exchange(true)) return;
  const long long start = nowNs();
  const long long bound = std::chrono::nanoseconds(drainLimit).count();
  abandonDeadlineNs_ = start + bound;
  abandonFlushAtNs_ = start + bound / 2;
  // A terminal that takes the bytes gets them, for half the bound; otherwise
  // the writer stops, and its bytes and the kernel's go.
  TerminalWriter* writer = activeWriter_.load();
  if (writer != nullptr && !writer->drainedWithin(drainLimit / 2)) {
    writer->abandon();
    ::tcflush(fd_, TCOFLUSH);
    abandonFlushAtNs_ = start;  // flushed
  }
}

void FdTerminalPort::writeWhenDrained(const char* bytes, std::size_t size) noexcept {
  if (abandoned_.load()) {
    TerminalWriter* writer = activeWriter_.load();
    const int own = writer != nullptr ? writer->nonBlockingFd() : -1;
    if (own >= 0) {
      writeBefore(own, fd_, bytes, size, abandonFlushAtNs_, abandonDeadlineNs_);
      return;
    }
    // The shared description made non-blocking for the while.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    writeBefore(fd_, fd_, bytes, size, abandonFlushAtNs_, abandonDeadlineNs_);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd_, F_SETFL, flags);
    return;
  }
  if (TerminalWriter* writer = activeWriter_.load()) writer->drainedWithin(drainLimit);
  // A terminal that hung up loses the screen; the program goes on.
  writeWholly(fd_, bytes, size);
}

void FdTerminalPort::drain() noexcept {
  try {
    if (writer_) writer_->drain();
  } catch (const std::system_error&) {
    if (writer_) writer_->drainedWithin(drainLimit);
  }
}

terminal::TerminalSize FdTerminalPort::size() {
  winsize window{};
  if (::ioctl(fd_, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0) {
    return {window.ws_row, window.ws_col};
  }
  return {};
}

bool FdTerminalPort::resizedSinceAsked() { return takeResizeNotice(); }

}  // namespace canopex::system
