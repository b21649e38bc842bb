#pragma once
// A terminal reached through a file descriptor: write(2) for the bytes,
// TIOCGWINSZ for the size, SIGWINCH (through the terminal's signal handlers)
// for resizes.
#include "terminal/terminal_port.h"

namespace canopex {

class FdTerminalPort final : public TerminalPort {
 public:
  explicit FdTerminalPort(int fd) : fd_(fd) {}
  void write(const char* bytes, std::size_t size) noexcept override;
  TerminalSize size() override;
  bool resizedSinceAsked() override;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace canopex
