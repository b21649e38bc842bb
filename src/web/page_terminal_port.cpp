/*
 * Forwards output, then yields to the page if a frame has passed.
 */
#include "web/page_terminal_port.h"

#include "web/page_bridge.h"

namespace canopex::web {

void PageTerminalPort::write(const char* bytes, std::size_t size) noexcept {
  canopex_page_terminal_write(bytes, size);
  if (const auto now = Clock::now(); now - lastTurn_ >= frame) {
    canopex_page_wait(0);
    // Read again so that the page's turn does not count towards the next 40 ms.
    lastTurn_ = Clock::now();
  }
}

}  // namespace canopex::web
