/*
 * Moves finished keys from the decoder into a queue after each feed or settling, and uses the time
 * of the last input to decide when held bytes have waited long enough.
 */
#include "terminal/decoded_keys.h"

#include <algorithm>

namespace canopex::terminal {

void DecodedKeys::takeDecoded() {
  while (decoder_.hasKey()) keys_.push_back(decoder_.takeKey());
}

void DecodedKeys::feed(std::string_view bytes, Clock::time_point now) {
  decoder_.feed(bytes);
  lastInput_ = now;
  takeDecoded();
}

void DecodedKeys::settleIfQuiet(Clock::time_point now) {
  if (decoder_.holdingBytes() && now - lastInput_ >= escapeTimeout) settle();
}

void DecodedKeys::settle() {
  if (!decoder_.holdingBytes()) return;
  decoder_.inputIdle();
  takeDecoded();
}

int DecodedKeys::waitLimitMs(Clock::time_point now) const {
  if (!decoder_.holdingBytes()) return -1;
  // The cast cuts towards zero: with 69.6 ms left it gives 69, and the wait becomes 70.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(lastInput_ + escapeTimeout - now);
  // One more than what is left, so that the wait ends past the time-out.
  return left.count() > 0 ? static_cast<int>(left.count()) + 1 : 0;
}

// Call only when hasKey is true: front of an empty deque is undefined.
console::KeyEvent DecodedKeys::takeKey() {
  const console::KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

bool DecodedKeys::takeBreakKey() {
  // Takes the earliest break key only; a second one stays queued.
  const auto found = std::find_if(keys_.begin(), keys_.end(), console::isBreakKey);
  if (found == keys_.end()) return false;
  keys_.erase(found);
  return true;
}

void DecodedKeys::discard() {
  // The decoder is reset too, or a half-read sequence would swallow the next bytes typed.
  decoder_.reset();
  keys_.clear();
}

}  // namespace canopex::terminal
