#include "system/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "system/signals/signals.h"
#include "system/terminal/locale_glyph_encoding.h"
#include "system/terminal/terminal_description.h"

namespace canopex::system {

std::atomic<Terminal*> Terminal::active_{nullptr};

std::unique_ptr<Terminal> Terminal::open(bool inputIsConsole, bool outputIsConsole, const char* term) {
  int fd = STDOUT_FILENO;
  if (!outputIsConsole) {
    fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
  }
  // With both streams redirected the terminal's type plays no part.
  TerminalDescription description;
  if (inputIsConsole || outputIsConsole) description = describeTerminal(term, fd);
  if (description.kind == TerminalDescription::Kind::NoCursorAddressing) {
    if (!outputIsConsole) ::close(fd);
    throw TerminalUnusable(description.problem);
  }
  return std::unique_ptr<Terminal>(new Terminal(fd, !outputIsConsole, inputIsConsole,
                                                std::move(description.sequences),
                                                std::move(description.warning)));
}

namespace {
terminal::GlyphEncoding encodingOnce() {
  static const terminal::GlyphEncoding encoding = localeGlyphEncoding();
  return encoding;
}
}  // namespace

Terminal::Terminal(int screenFd, bool ownsScreenFd, bool inputIsConsole,
                   terminal::TerminalSequences sequences, std::string warning)
    : screenFd_(screenFd),
      ownsScreenFd_(ownsScreenFd),
      port_(screenFd),
      display_(port_, encodingOnce(), std::move(sequences)),
      tty_(inputIsConsole ? STDIN_FILENO : screenFd),
      warning_(std::move(warning)) {
  if (inputIsConsole) {
    keys_ = std::make_unique<TerminalKeySource>(STDIN_FILENO, signalWakeFd(),
                                                encodingOnce() == terminal::GlyphEncoding::Utf8);
    keys_->onRedraw([this] { display_.redraw(); });
    // Keys typed while the window is too small wait until the screen shows.
    keys_->holdWhile([this] { return display_.showsNotice(); });
  }
  display_.onTooSmall([this] { return waitForResize(); });
  if (!warning_.empty()) warning_ = "canopex: " + warning_ + "\n";
}

bool Terminal::waitForResize() {
  if (keys_) {
    keys_->awaitRedrawNotice();
    return true;
  }
  // No keys from the terminal: only the signals' word is waited for.
  const int wakeFd = signalWakeFd();
  if (wakeFd < 0) return false;
  pollfd notice{wakeFd, POLLIN, 0};
  while (::poll(&notice, 1, -1) < 0 && errno == EINTR) {
  }
  char drained[64];
  while (::read(wakeFd, drained, sizeof drained) > 0) {
  }
  return true;
}

Terminal::~Terminal() {
  handBack();
  Terminal* self = this;
  active_.compare_exchange_strong(self, nullptr);
  if (ownsScreenFd_) ::close(screenFd_);
}

console::KeySource& Terminal::keys() {
  if (!keys_) throw std::logic_error("the keys do not come from the terminal");
  return *keys_;
}

void Terminal::takeOver() {
  if (taken_.exchange(true)) return;
  active_.store(this);
  handBackAtEveryEnding(handBackInSignalHandler);
  installTerminalSignals({suspendActive, resumeActive}, hasKeys());
  if (keys_) {
    tty_.enterRaw();
  } else {
    tty_.enterQuiet();
  }
  display_.invalidate();
}

void Terminal::handBack() noexcept { handBack(false); }

void Terminal::handBack(bool inSignalHandler) noexcept {
  // Taken until the hand-back's bytes are written: an ending signal during
  // the wait for the screen's bytes, or during the hand-back itself, does the
  // whole hand-back again in its handler, at once.
  if (!taken_.load()) return;
  if (inSignalHandler) {
    // The bytes still on their way are dropped, so that the hand-back goes
    // out within a second even to a terminal that takes nothing, and nothing
    // of the screen comes after it.
    port_.abandon();
  } else {
    port_.drain();
  }
  display_.handBack();
  tty_.restore();
  if (!taken_.exchange(false)) return;
  removeTerminalSignals();
  stopHandingBackAt(handBackInSignalHandler);
  if (!warning_.empty() && !warned_.exchange(true)) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, warning_.data(), warning_.size());
  }
}

void Terminal::handBackActive() noexcept {
  if (Terminal* terminal = active_.load()) terminal->handBack(false);
}

void Terminal::handBackInSignalHandler() noexcept {
  if (Terminal* terminal = active_.load()) terminal->handBack(true);
}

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

}  // namespace canopex::system
