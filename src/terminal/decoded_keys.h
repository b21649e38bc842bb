#pragma once
// The keys typed on a terminal, as a key source holds them: the bytes read,
// through the key decoder, into a queue. A lone Esc is told from the start of
// a sequence by the pause after it: bytes held for a sequence are settled
// once the input has been quiet for escapeTimeout. The caller reads the bytes
// and does the waiting, and says when: the time of each read and each look.
#include <chrono>
#include <deque>
#include <string_view>

#include "console/keys/key_event.h"
#include "terminal/key_decoder.h"

namespace canopex::terminal {

class DecodedKeys {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds escapeTimeout{100};

  explicit DecodedKeys(bool utf8) : decoder_(utf8) {}

  // Bytes read at `now`.
  void feed(std::string_view bytes, Clock::time_point now);
  // A key that did not come as bytes (Ctrl+Break from a signal), behind the
  // keys typed before it.
  void add(console::KeyEvent key) { keys_.push_back(key); }
  // Settles the bytes held for a sequence if the input has been quiet for
  // escapeTimeout at `now`.
  void settleIfQuiet(Clock::time_point now);
  // Settles them at once: the input has ended.
  void settle();
  // The longest a wait for input may last, in milliseconds, before held bytes
  // are to be settled; -1 (no limit) while none are held.
  int waitLimitMs(Clock::time_point now) const;

  bool hasKey() const { return !keys_.empty(); }
  console::KeyEvent takeKey();
  // True when the break key (Ctrl+C, Ctrl+Break) is among the keys, which is
  // then taken out of them; the others stay queued.
  bool takeBreakKey();
  // Drops the keys and any bytes held.
  void discard();

 private:
  void takeDecoded();

  KeyDecoder decoder_;
  std::deque<console::KeyEvent> keys_;
  Clock::time_point lastInput_{};
};

}  // namespace canopex::terminal
