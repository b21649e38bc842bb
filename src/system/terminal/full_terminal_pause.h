#pragma once
// How long the terminal's writer pauses once the terminal is full before it
// writes again. Woken as soon as the terminal has a little room, the writer
// would write as little as its reader took (a pseudo-terminal's reader takes
// a few kilobytes at a time): a wake-up, a write and a hand-on to the reader
// each time, which cost the program more than all its drawing. After a pause
// there is room for several of those at once.
//
// The pause follows the reader's pace: after each pause it is set so that the
// next write finds about `aim` bytes of room (a pseudo-terminal emptied has
// 10 to 12 KiB, and its reader still has bytes left to take then), and it
// is cut back when a pause half as long again brought no more room than a
// shorter one did (the terminal had emptied: its reader waited for bytes).
#include <chrono>
#include <cstddef>

namespace canopex::system {

class FullTerminalPause {
 public:
  using Duration = std::chrono::microseconds;
  static constexpr std::size_t aim = 8 * 1024;
  static constexpr Duration first{100};
  static constexpr Duration shortest{20};
  // The longest pause: a terminal that takes bytes slowly gets them in small
  // writes, and an abandon is seen within it.
  static constexpr Duration longest{20'000};

  Duration pause() const { return pause_; }
  // A write found the terminal full after taking `taken` bytes (none: it was
  // still full); `afterPause`: it came right after a pause (the only writes
  // that show its effect).
  void filled(std::size_t taken, bool afterPause);

 private:
  Duration pause_ = first;
  // What the writes after the pauses last took, and the first pause that brought it.
  std::size_t sameTaken_ = 0;
  Duration::rep samePause_ = 0;
};

}  // namespace canopex::system
