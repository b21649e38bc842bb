#pragma once
// The bytes for a terminal, written by a thread of their own from a bounded
// buffer: the program goes on computing while the terminal takes what it was
// given, and waits only when the buffer is full. Bytes reach the terminal in
// the order they were queued; a terminal that hung up (or takes nothing for a
// second on a descriptor someone made non-blocking) has the rest dropped.
//
// The thread blocks every signal, so the program's handlers run in the thread
// that was interrupted; a handler may wait a bounded time for the buffer to
// empty (drainedWithin) and then write to the descriptor itself.
//
// On a terminal the thread writes through a description of its own, opened
// non-blocking; once the terminal is full it pauses (FullTerminalPause), and
// waits for room with poll(2) when a pause brought none: it never sits inside a
// write(2), which would hold the terminal's write lock, so that an ending can
// stop it at once (abandon) and write the hand-back ahead of what was queued.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

#include "system/terminal/full_terminal_pause.h"

namespace canopex::system {

// Writes every byte to the descriptor, through interruptions and, where the
// descriptor was made non-blocking, waits of at most a second for room; false
// when the terminal hung up, went away or took nothing in that second. Safe
// in a signal handler.
bool writeWholly(int fd, const char* bytes, std::size_t size) noexcept;

class TerminalWriter {
 public:
  static constexpr std::size_t defaultCapacity = 256 * 1024;

  // Throws std::system_error when the thread cannot be started.
  explicit TerminalWriter(int fd, std::size_t capacity = defaultCapacity);
  // Waits until everything queued has been written, then stops the thread.
  ~TerminalWriter();
  TerminalWriter(const TerminalWriter&) = delete;
  TerminalWriter& operator=(const TerminalWriter&) = delete;

  // Queues the bytes after those queued before; waits for room while the
  // buffer is full. Not for a signal handler.
  void write(const char* bytes, std::size_t size);
  // Waits until everything queued has been written or dropped.
  void drain();
  // Waits at most `limit` for the same; true once the buffer is empty.
  // Safe in a signal handler.
  bool drainedWithin(std::chrono::milliseconds limit) const noexcept;
  // Stops the writing for good: no byte queued goes out once this returns
  // true (false: the thread is held inside a write(2) on a blocking
  // descriptor of someone else's making). What is queued, and will be, is
  // dropped. Safe in a signal handler.
  bool abandon() noexcept;
  // The descriptor an ending writes its own bytes to without blocking: the
  // thread's non-blocking one, or -1 when there is none.
  int nonBlockingFd() const noexcept { return ownFd_; }

 private:
  void run();
  bool writeOut(const char* bytes, std::size_t size) noexcept;
  static void pauseFor(FullTerminalPause::Duration pause) noexcept;

  int fd_;
  int ownFd_ = -1;  // the terminal opened again, non-blocking, for the thread
  std::atomic<bool> abandoned_{false};
  std::atomic<bool> inWrite_{false};
  FullTerminalPause fullPause_;  // the thread's own
  std::size_t capacity_;
  std::unique_ptr<char[]> ring_;
  // Bytes queued and bytes taken since the start: the ring holds tail - head.
  std::atomic<std::size_t> head_{0};
  std::atomic<std::size_t> tail_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> writerSleeps_{false};
  std::atomic<bool> producerSleeps_{false};
  std::mutex mutex_;
  std::condition_variable bytesQueued_;
  std::condition_variable bytesTaken_;
  std::thread thread_;
};

}  // namespace canopex::system
