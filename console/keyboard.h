#pragma once
// Keys as the console's statements take them from a key source: the key poll
// hands out what one key gives, and a line input gets each key as what it does
// to the line. ConsoleKeyboard reads the keyboard's events; RedirectedKeyboard
// reads standard input that is not the console, one byte per key.
#include <string>

#include "console/console_screen.h"
#include "console/editor_keys.h"
#include "console/key_source.h"

namespace canopex {

class Keyboard {
 public:
  explicit Keyboard(KeySource& keys) : keys_(keys) {}
  virtual ~Keyboard() = default;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // True when a key can be taken at once.
  bool keyWaiting() { return keys_.keyWaiting(); }

  // The key poll: one key as the bytes it gives, or the empty text when none
  // is waiting.
  virtual std::string pollKey() = 0;
  // A line input starts on `screen`, before its first key is read.
  virtual void startLine(ConsoleScreen& screen) = 0;
  // The next key of a line input, waiting for it.
  virtual EditorKey nextLineKey() = 0;

 protected:
  KeySource& keys_;
};

}  // namespace canopex
