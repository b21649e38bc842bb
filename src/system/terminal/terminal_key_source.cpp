#include "system/terminal/terminal_key_source.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/keys/key_event.h"
#include "system/signals/signals.h"

namespace canopex {

TerminalKeySource::TerminalKeySource(int inputFd, int wakeFd, bool utf8)
    : inputFd_(inputFd), wakeFd_(wakeFd), decoder_(utf8) {}

void TerminalKeySource::takeDecodedKeys() {
  while (decoder_.hasKey()) keys_.push_back(decoder_.takeKey());
}

void TerminalKeySource::readInput() {
  char bytes[256];
  const ssize_t count = ::read(inputFd_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    lastInput_ = Clock::now();
    takeDecodedKeys();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    ended_ = true;  // end of file, or the terminal hung up (EIO)
  }
}

void TerminalKeySource::readNotices() {
  char notices[64];
  const ssize_t count = ::read(wakeFd_, notices, sizeof notices);
  for (ssize_t i = 0; i < count; ++i) {
    if (notices[i] == breakNotice) {
      takeDecodedKeys();
      keys_.push_back(ctrlBreak);
    } else if (notices[i] == redrawNotice) {
      redrawDue_ = true;
    }
  }
}

void TerminalKeySource::settleEscapeIfDue() {
  if (decoder_.holdingBytes() && (ended_ || Clock::now() - lastInput_ >= escapeTimeout)) {
    decoder_.inputIdle();
    takeDecodedKeys();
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
  if (keys_.empty() && !ended_) pump(0, false);
  settleEscapeIfDue();
  return (!keys_.empty() || ended_) && !held();
}

void TerminalKeySource::awaitKey() {
  while (held()) pump(-1, true);
  while (keys_.empty()) {
    if (ended_) {
      settleEscapeIfDue();
      if (!keys_.empty()) return;
      throw EndOfInput();
    }
    int timeoutMs = -1;
    if (decoder_.holdingBytes()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          lastInput_ + escapeTimeout - Clock::now());
      timeoutMs = left.count() > 0 ? static_cast<int>(left.count()) + 1 : 0;
    }
    pump(timeoutMs, true);
  }
}

KeyEvent TerminalKeySource::nextKey() {
  awaitKey();
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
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
  const auto found = std::find_if(keys_.begin(), keys_.end(), isBreakKey);
  if (found == keys_.end()) return false;
  keys_.erase(found);
  return true;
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
  decoder_.reset();
  keys_.clear();
}

}  // namespace canopex
