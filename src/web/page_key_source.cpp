/*
 * Pulls typed bytes from the page into one decoder, keys_, before each answer about keys; only
 * awaitKey suspends the program.
 */
#include "web/page_key_source.h"

#include "web/page_bridge.h"

namespace canopex::web {

void PageKeySource::takeTyped() {
  char bytes[256];
  for (;;) {
    const std::size_t count = canopex_page_take_keys(bytes, sizeof bytes);
    // Asks until nothing is left, since one call takes at most 256 bytes.
    if (count == 0) return;
    keys_.feed(std::string_view(bytes, count), terminal::DecodedKeys::Clock::now());
  }
}

void PageKeySource::settleEscapeIfDue() {
  keys_.settleIfQuiet(terminal::DecodedKeys::Clock::now());
}

bool PageKeySource::keyWaiting() {
  takeTyped();
  settleEscapeIfDue();
  return keys_.hasKey();
}

void PageKeySource::awaitKey() {
  for (;;) {
    takeTyped();
    settleEscapeIfDue();
    if (keys_.hasKey()) return;
    // The limit wakes the loop to settle a lone Esc when no more keys come.
    canopex_page_wait(keys_.waitLimitMs(terminal::DecodedKeys::Clock::now()));
  }
}

console::KeyEvent PageKeySource::nextKey() {
  awaitKey();
  return keys_.takeKey();
}

void PageKeySource::discardTypeAhead() {
  // Fetched first, or bytes the page still holds would survive the discard.
  takeTyped();
  keys_.discard();
}

bool PageKeySource::takeBreakKey() {
  takeTyped();
  settleEscapeIfDue();
  return keys_.takeBreakKey();
}

}  // namespace canopex::web
