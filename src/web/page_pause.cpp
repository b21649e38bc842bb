#include "web/page_pause.h"

#include "web/page_bridge.h"

namespace canopex::web {

void pauseForPage() {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + briefPause;
  // A key typed ends a wait early; the pause lasts its time all the same.
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
    canopex_page_wait(static_cast<int>(left.count()) + 1);
  }
}

}  // namespace canopex::web
