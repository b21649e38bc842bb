#include "system/terminal/fd_terminal_port.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "system/signals/signals.h"

namespace canopex {

void FdTerminalPort::write(const char* bytes, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t written = ::write(fd_, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the terminal non-blocking: wait a while for room.
      pollfd room{fd_, POLLOUT, 0};
      if (::poll(&room, 1, 1000) <= 0) return;
    } else {
      return;  // hung up or gone: the screen is lost, the program goes on
    }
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
