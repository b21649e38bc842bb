#include "system/terminal/fd_terminal_port.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "system/signals/signals.h"

namespace canopex {

namespace {

// How long an ending waits for the bytes before its own.
constexpr std::chrono::milliseconds drainLimit{1000};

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

void FdTerminalPort::writeWhenDrained(const char* bytes, std::size_t size) noexcept {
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

TerminalSize FdTerminalPort::size() {
  winsize window{};
  if (::ioctl(fd_, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0) {
    return {window.ws_row, window.ws_col};
  }
  return {};
}

bool FdTerminalPort::resizedSinceAsked() { return takeResizeNotice(); }

}  // namespace canopex
