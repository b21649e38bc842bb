#include "system/terminal/terminal_key_source.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "system/terminal/terminal_signals.h"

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
    // Each arrival restarts the quiet time that settles a lone Esc.
    lastInput_ = Clock::now();
    takeDecodedKeys();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    ended_ = true;  // end of file, or the terminal hung up (EIO)
  }
}

void TerminalKeySource::readNotices(bool waiting) {
  char notices[64];
  const ssize_t count = ::read(wakeFd_, notices, sizeof notices);
  bool redraw = false;
  for (ssize_t i = 0; i < count; ++i) {
    if (notices[i] == breakNotice) {
      takeDecodedKeys();
      keys_.push_back(ctrlBreak);
    } else if (notices[i] == redrawNotice) {
      redraw = true;
    }
  }
  // Outside a wait the next present draws anew on its own.
  if (redraw && waiting && redraw_) redraw_();
}

void TerminalKeySource::settleEscapeIfDue() {
  // Once the input has ended nothing can complete the sequence, so the timeout is not waited for.
  if (decoder_.holdingBytes() && (ended_ || Clock::now() - lastInput_ >= escapeTimeout)) {
    decoder_.inputIdle();
    takeDecodedKeys();
  }
}

void TerminalKeySource::pump(int timeoutMs, bool waiting) {
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  const int ready = ::poll(fds, wakeFd_ >= 0 ? 2 : 1, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) ended_ = true;
    return;
  }
  if (wakeFd_ >= 0 && (fds[1].revents & POLLIN) != 0) readNotices(waiting);
  if ((fds[0].revents & POLLIN) != 0) {
    readInput();
  } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    ended_ = true;
  }
  settleEscapeIfDue();
}

bool TerminalKeySource::keyWaiting() {
  if (keys_.empty() && !ended_) pump(0, false);
  settleEscapeIfDue();
  return !keys_.empty() || ended_;
}

void TerminalKeySource::awaitKey() {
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

bool TerminalKeySource::takeBreakKey() {
  if (!ended_) pump(0, false);
  settleEscapeIfDue();
  constexpr std::uint8_t ctrlC = 3;
  for (auto key = keys_.begin(); key != keys_.end(); ++key) {
    if (key->character == ctrlC || *key == ctrlBreak) {
      keys_.erase(key);
      return true;
    }
  }
  return false;
}

void TerminalKeySource::discardTypeAhead() {
  ::tcflush(inputFd_, TCIFLUSH);
  // Bytes already past the terminal's buffer, and pending breaks, go too.
  for (int round = 0; round < 64 && !ended_; ++round) {
    pollfd fds[2] = {{inputFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, wakeFd_ >= 0 ? 2 : 1, 0) <= 0) break;
    bool any = false;
    if (wakeFd_ >= 0 && (fds[1].revents & POLLIN) != 0) {
      readNotices(false);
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
