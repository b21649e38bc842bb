/*
 * Both modes start from the settings captured at construction, so entering one after the other
 * carries no flags over, and restore() puts those same settings back.
 */
#include "system/terminal/tty_mode.h"

#include <unistd.h>

#include <cerrno>

namespace canopex::system {

TtyMode::TtyMode(int fd) : fd_(fd) { isTerminal_ = ::tcgetattr(fd_, &original_) == 0; }

void TtyMode::apply(const termios& settings) noexcept {
  // TCSANOW: neither wait for output (it may never drain after a hang-up) nor
  // drop keys typed ahead.
  while (::tcsetattr(fd_, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
}

void TtyMode::enterRaw() noexcept {
  if (!isTerminal_) return;
  active_ = original_;
  active_.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  active_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  active_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  active_.c_cc[VMIN] = 1;
  active_.c_cc[VTIME] = 0;
  apply(active_);
  // Set once active_ is filled: until then reapply() and restore() do nothing, so the zeroed
  // active_ is not applied.
  changed_.store(true);
}

void TtyMode::enterQuiet() noexcept {
  if (!isTerminal_) return;
  active_ = original_;
  // ISIG and the input flags stay as found, so Ctrl+C still raises its signal and a carriage
  // return is still translated if it was before.
  active_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON);
  active_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  active_.c_cc[VMIN] = 1;
  active_.c_cc[VTIME] = 0;
  apply(active_);
  changed_.store(true);
}

void TtyMode::reapply() noexcept {
  if (isTerminal_ && changed_.load()) apply(active_);
}

void TtyMode::restore() noexcept {
  if (isTerminal_ && changed_.load()) apply(original_);
}

}  // namespace canopex::system
