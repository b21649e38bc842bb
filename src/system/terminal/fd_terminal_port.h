#pragma once
// A terminal reached through a file descriptor: the bytes written by a
// thread of their own (TerminalWriter) so that the program computes while the
// terminal takes them, TIOCGWINSZ for the size, SIGWINCH (through the
// terminal's signal handlers) for resizes.
#include <atomic>
#include <memory>

#include "system/terminal/terminal_writer.h"
#include "terminal/terminal_port.h"

namespace canopex::system {

class FdTerminalPort final : public terminal::TerminalPort {
 public:
  explicit FdTerminalPort(int fd) : fd_(fd) {}
  // Waits until every byte written has gone.
  ~FdTerminalPort() override;
  void write(const char* bytes, std::size_t size) noexcept override;
  void writeWhenDrained(const char* bytes, std::size_t size) noexcept override;
  // Waits until every byte written has reached the terminal (or was dropped).
  void drain() noexcept;
  // For an ending: the bytes queued get half a second to reach the terminal;
  // a terminal that has not taken them by then has them dropped, with what
  // the kernel still holds for it, and the writer writes no more. From then
  // on writeWhenDrained writes without blocking, for at most a second from
  // now in all, dropping what the kernel holds when there is no room. Safe in
  // a signal handler.
  void abandon() noexcept;
  terminal::TerminalSize size() override;
  bool resizedSinceAsked() override;
  int fd() const { return fd_; }

 private:
  int fd_;
  // Started at the first write; without it (no thread to be had) the bytes
  // are written at once.
  std::unique_ptr<TerminalWriter> writer_;
  bool writerTried_ = false;
  std::atomic<TerminalWriter*> activeWriter_{nullptr};
  std::atomic<bool> abandoned_{false};
  long long abandonDeadlineNs_ = 0;  // CLOCK_MONOTONIC
  long long abandonFlushAtNs_ = 0;
};

}  // namespace canopex::system
