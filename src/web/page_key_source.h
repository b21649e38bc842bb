#pragma once
// The keys typed on the page: the bytes of its terminal, as a pseudo terminal
// carries them, through the key decoder; Ctrl+C (byte 3) is the break key. A
// lone Esc is settled once the page has sent nothing for escapeTimeout. A wait
// gives the page its turn until keys come; the page's keys never end.
#include <chrono>
#include <deque>

#include "console/keys/key_source.h"
#include "terminal/key_decoder.h"

namespace canopex {

class PageKeySource final : public KeySource {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds escapeTimeout{100};

  bool keyWaiting() override;
  void awaitKey() override;
  KeyEvent nextKey() override;
  void discardTypeAhead() override;
  bool takeBreakKey() override;

 private:
  // Takes the bytes the page has, without waiting.
  void takeTyped();
  void settleEscapeIfDue();

  KeyDecoder decoder_{true};
  std::deque<KeyEvent> keys_;
  Clock::time_point lastInput_{};
};

}  // namespace canopex
