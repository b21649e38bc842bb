#pragma once
// Keeps long screen output live. Every so many characters it looks at the
// clock: once a frame's time has passed without the screen being shown, it
// shows it; and once a frame it looks for the break key among the keys typed
// so far, which stops the output as it stops a line input (BreakKeyPressed).
// The first frame of output after the start is not checked for keys.
#include <algorithm>
#include <chrono>
#include <functional>

#include "console/keys/key_source.h"
#include "console/screen/console_screen.h"

namespace canopex::console {

class OutputPace {
 public:
  using Clock = std::chrono::steady_clock;
  // 25 frames a second: comfortably more than the 20 promised.
  static constexpr std::chrono::milliseconds frame{40};
  // A look at the clock costs about as much as showing a few characters: a
  // long report shows tens of millions of characters a second.
  static constexpr int charactersPerCheck = 256;

  OutputPace(ConsoleScreen& screen, KeySource& keys,
             std::function<Clock::time_point()> now = [] { return Clock::now(); });

  // One character (or line end) went to the screen.
  void written() {
    if (++sinceCheck_ >= charactersPerCheck) check();
  }
  // A run of characters went to the screen at once.
  void written(std::size_t count) {
    sinceCheck_ += static_cast<int>(std::min<std::size_t>(count, charactersPerCheck));
    if (sinceCheck_ >= charactersPerCheck) check();
  }

 private:
  void check();

  ConsoleScreen& screen_;
  KeySource& keys_;
  std::function<Clock::time_point()> now_;
  int sinceCheck_ = 0;
  long presentsSeen_ = -1;
  Clock::time_point shownAt_{};
  Clock::time_point keysCheckedAt_{};
};

}  // namespace canopex::console
