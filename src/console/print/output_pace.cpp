/*
 * During long output, shows the screen and looks for the break key no more than once per frame of
 * clock time, however often check is called.
 */
#include "console/print/output_pace.h"

#include <utility>

#include "console/keys/break_key.h"

namespace canopex::console {

OutputPace::OutputPace(ConsoleScreen& screen, KeySource& keys, std::function<Clock::time_point()> now)
    : screen_(screen), keys_(keys), now_(std::move(now)) {}

void OutputPace::check() {
  sinceCheck_ = 0;
  const Clock::time_point now = now_();
  if (presentsSeen_ < 0) {
    keysCheckedAt_ = now;
  }
  if (screen_.presentCount() != presentsSeen_) {
    shownAt_ = now;  // shown since the last check: by a wait, or a full window
  } else if (now - shownAt_ >= frame) {
    screen_.present();
    shownAt_ = now;
  }
  // Read again after present(), so that a show made here is not taken for someone else's at the
  // next check.
  presentsSeen_ = screen_.presentCount();
  if (now - keysCheckedAt_ >= frame) {
    keysCheckedAt_ = now;
    if (keys_.takeBreakKey()) throw BreakKeyPressed();
  }
}

}  // namespace canopex::console
