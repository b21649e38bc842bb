#include "web/page_key_source.h"

#include <algorithm>

#include "web/page_bridge.h"

namespace canopex {

void PageKeySource::takeTyped() {
  char bytes[256];
  for (;;) {
    const std::size_t count = canopex_page_take_keys(bytes, sizeof bytes);
    if (count == 0) return;
    lastInput_ = Clock::now();
    decoder_.feed(std::string_view(bytes, count));
    while (decoder_.hasKey()) keys_.push_back(decoder_.takeKey());
  }
}

void PageKeySource::settleEscapeIfDue() {
  if (decoder_.holdingBytes() && Clock::now() - lastInput_ >= escapeTimeout) {
    decoder_.inputIdle();
    while (decoder_.hasKey()) keys_.push_back(decoder_.takeKey());
  }
}

bool PageKeySource::keyWaiting() {
  takeTyped();
  settleEscapeIfDue();
  return !keys_.empty();
}

void PageKeySource::awaitKey() {
  for (;;) {
    takeTyped();
    settleEscapeIfDue();
    if (!keys_.empty()) return;
    int timeoutMs = -1;
    if (decoder_.holdingBytes()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(lastInput_ + escapeTimeout - Clock::now());
      timeoutMs = left.count() > 0 ? static_cast<int>(left.count()) + 1 : 0;
    }
    canopex_page_wait(timeoutMs);
  }
}

KeyEvent PageKeySource::nextKey() {
  awaitKey();
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

void PageKeySource::discardTypeAhead() {
  takeTyped();
  decoder_.reset();
  keys_.clear();
}

bool PageKeySource::takeBreakKey() {
  takeTyped();
  settleEscapeIfDue();
  const auto found = std::find_if(keys_.begin(), keys_.end(), isBreakKey);
  if (found == keys_.end()) return false;
  keys_.erase(found);
  return true;
}

}  // namespace canopex
