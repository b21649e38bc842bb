#include "system/terminal/terminal_key_source.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/keys/key_event.h"
#include "system/signals/signals.h"

namespace canopex::system {

TerminalKeySource::TerminalKeySource(int inputFd, int wakeFd, bool utf8)
    : inputFd_(inputFd), wakeFd_(wakeFd), keys_(utf8) {}

void TerminalKeySource::readInput() {
  char bytes[256];
  const ssize_t count = ::read(inputFd_, bytes, sizeof bytes);
  if (count > 0) {
    keys_.feed(std::string_view(bytes, static_cast<std::size_t>(count)),
               terminal::DecodedKeys::Clock::now());
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    ended_ = true;  // end of file, or the terminal hung up (EIO)
  }
}

void TerminalKeySource::readNotices() {
  char notices[64];
  const ssize_t count = ::read(wakeFd_, notices, sizeof notices);
  for (ssize_t i = 0; i < count; ++i) {
    if (notices[i] == breakNotice) {
      keys_.add(console::ctrlBreak);
    } else if (notices[i] == redrawNotice) {
      redrawDue_ = true;
    }
  }
}

void TerminalKeySource::settleEscapeIfDue() {
  if (ended_) {
    keys_.settle();
  } else {
    keys_.settleIfQuiet(terminal::DecodedKeys::Clock::now());
  }
}

void TerminalKeySource::pump(int timeoutMs, bool waiting) {
  // After the end of the input only the notices are left to wait for.
  pollfd fds[2] = {{ended_ ? -1 : inputFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) ended_ = true;
    return;
  }
  if (wakeFd_ >= 0 && (fds[1].revents & POLLIN) != 0) readNotices();
  if ((fds[0].revents & POLLIN) != 0) {
    readInput();
  } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    ended_ = true;
  }
  settleEscapeIfDue();
  // Outside a wait the next present draws anew on its own. The redraw comes
  // last: it may wait for the window to grow, and so poll again itself.
  if (waiting && redrawDue_ && redraw_) {
    redrawDue_ = false;
    redraw_();
  }
}

void TerminalKeySource::awaitRedrawNotice() {
  if (wakeFd_ < 0) return;
  redrawDue_ = false;
  while (!redrawDue_) pump(-1, false);
  redrawDue_ = false;
}

bool TerminalKeySource::keyWaiting() {
  if (!keys_.hasKey() && !ended_) pump(0, false);
  settleEscapeIfDue();
  return (keys_.hasKey() || ended_) && !held();
}

void TerminalKeySource::awaitKey() {
  while (held()) pump(-1, true);
  while (!keys_.hasKey()) {
    if (ended_) {
      settleEscapeIfDue();
      if (keys_.hasKey()) return;
      throw console::EndOfInput();
    }
    pump(keys_.waitLimitMs(terminal::DecodedKeys::Clock::now()), true);
  }
}

console::KeyEvent TerminalKeySource::nextKey() {
  awaitKey();
  return keys_.takeKey();
}

std::array<int, 2> TerminalKeySource::watchedDescriptors() const {
  // An input that has ended stays readable; it has nothing more to say.
  return {ended_ ? -1 : inputFd_, wakeFd_};
}

void TerminalKeySource::redrawIfDue() {
  if (!redrawDue_ || !redraw_) return;
  redrawDue_ = false;
  redraw_();
}

bool TerminalKeySource::takeBreakKey() {
  if (held()) return false;
  if (!ended_) pump(0, false);
  settleEscapeIfDue();
  return keys_.takeBreakKey();
}

void TerminalKeySource::discardTypeAhead() {
  ::tcflush(inputFd_, TCIFLUSH);
  // Bytes already past the terminal's buffer, and pending breaks, go too.
  for (int round = 0; round < 64 && !ended_; ++round) {
    pollfd fds[2] = {{inputFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, wakeFd_ >= 0 ? 2 : 1, 0) <= 0) break;
    bool any = false;
    if (wakeFd_ >= 0 && (fds[1].revents & POLLIN) != 0) {
      readNotices();
      any = true;
    }
    if ((fds[0].revents & POLLIN) != 0) {
      readInput();
      any = true;
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      ended_ = true;
    }
    if (!any) break;
  }
  keys_.discard();
}

}  // namespace canopex::system
