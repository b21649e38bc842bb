#include "system/terminal/full_terminal_pause.h"

#include <algorithm>

namespace canopex::system {

void FullTerminalPause::filled(std::size_t taken, bool afterPause) {
  if (!afterPause) return;
  const Duration::rep now = pause_.count();
  Duration::rep next;
  if (taken == 0) {
    next = now * 2;  // a slow reader, or one that stopped (then the writer waits for room)
  } else if (taken <= sameTaken_ && now * 2 >= samePause_ * 3) {
    // A pause half as long again brought no more room: the terminal had
    // emptied, its room is less than the aim. Back to below the shorter one.
    next = samePause_ * 3 / 4;
    sameTaken_ = 0;
  } else {
    // The pause that brings the aim at the reader's pace, half-way there
    // from this one (a reader takes its bytes in steps), and at most twice it.
    const auto scaled = now * static_cast<Duration::rep>(aim) / static_cast<Duration::rep>(taken);
    next = std::clamp((now + scaled) / 2, now / 2, now * 2);
    if (taken != sameTaken_) {
      sameTaken_ = taken;
      samePause_ = now;
    }
  }
  pause_ = Duration(std::clamp(next, shortest.count(), longest.count()));
}

}  // namespace canopex::system
