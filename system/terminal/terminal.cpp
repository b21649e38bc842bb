#include "system/terminal/terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "system/ending_signals.h"
#include "system/terminal/cp437_glyphs.h"
#include "system/terminal/terminal_signals.h"

namespace canopex {

// Signal handlers and exit hooks get no argument, so they find the terminal here; null makes them
// do nothing.
std::atomic<Terminal*> Terminal::active_{nullptr};

std::unique_ptr<Terminal> Terminal::open(bool inputIsConsole, bool outputIsConsole) {
  if (outputIsConsole) return std::unique_ptr<Terminal>(new Terminal(STDOUT_FILENO, false, inputIsConsole));
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::unique_ptr<Terminal>(new Terminal(fd, true, inputIsConsole));
}

namespace {
GlyphEncoding encodingOnce() {
  static const GlyphEncoding encoding = detectGlyphEncoding();
  return encoding;
}
}  // namespace

Terminal::Terminal(int screenFd, bool ownsScreenFd, bool inputIsConsole)
    : screenFd_(screenFd),
      ownsScreenFd_(ownsScreenFd),
      port_(screenFd),
      display_(port_, encodingOnce()),
      tty_(inputIsConsole ? STDIN_FILENO : screenFd) {
  if (inputIsConsole) {
    keys_ = std::make_unique<TerminalKeySource>(STDIN_FILENO, signalWakeFd(),
                                                encodingOnce() == GlyphEncoding::Utf8);
    keys_->onRedraw([this] { display_.redraw(); });
  }
}

Terminal::~Terminal() {
  handBack();
  Terminal* self = this;
  // Cleared only if it still points here; another terminal may have taken over since.
  active_.compare_exchange_strong(self, nullptr);
  if (ownsScreenFd_) ::close(screenFd_);
}

KeySource& Terminal::keys() {
  if (!keys_) throw std::logic_error("the keys do not come from the terminal");
  return *keys_;
}

void Terminal::takeOver() {
  if (taken_.exchange(true)) return;
  active_.store(this);
  static const bool atExitRegistered = std::atexit(handBackActive) == 0;
  (void)atExitRegistered;
  handBackAtEveryEnding(handBackActive);
  installTerminalSignals({handBackActive, suspendActive, resumeActive}, hasKeys());
  if (keys_) {
    tty_.enterRaw();
  } else {
    tty_.enterQuiet();
  }
  display_.invalidate();
}

void Terminal::handBack() noexcept {
  if (!taken_.exchange(false)) return;
  display_.handBack();
  tty_.restore();
  removeTerminalSignals();
  stopHandingBackAt(handBackActive);
}

void Terminal::handBackActive() noexcept {
  if (Terminal* terminal = active_.load()) terminal->handBack();
}

// Leaves taken_ set and the handlers installed, which is what lets resumeActive() take the
// terminal up again.
void Terminal::suspendActive() noexcept {
  Terminal* terminal = active_.load();
  if (terminal == nullptr || !terminal->taken_.load()) return;
  terminal->display_.handBack();
  terminal->tty_.restore();
}

void Terminal::resumeActive() noexcept {
  Terminal* terminal = active_.load();
  if (terminal == nullptr || !terminal->taken_.load()) return;
  terminal->tty_.reapply();
  terminal->display_.invalidate();
}

}  // namespace canopex
