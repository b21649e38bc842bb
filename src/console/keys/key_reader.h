#pragma once
// Keys as the console's statements take them from a key source: the key poll
// hands out what one key gives, and a line input gets each key as what it does
// to the line. KeyboardReader reads the keyboard's events; RedirectedInputReader
// reads standard input that is not the console, one byte per key. A reader is
// the statements' end of the key stream; the device's end is a KeySource.
#include <string>

#include "console/keys/editor_keys.h"
#include "console/keys/key_source.h"
#include "console/screen/console_screen.h"

namespace canopex::console {

class KeyReader {
 public:
  explicit KeyReader(KeySource& keys) : keys_(keys) {}
  virtual ~KeyReader() = default;
  KeyReader(const KeyReader&) = delete;
  KeyReader& operator=(const KeyReader&) = delete;

  // True when a key can be taken at once.
  bool keyWaiting() { return keys_.keyWaiting(); }

  // The key poll: one key as the bytes it gives, or the empty text when none
  // is waiting.
  virtual std::string pollKey() = 0;
  // A line input starts on `screen`, before its first key is read.
  virtual void startLine(ConsoleScreen& screen) = 0;
  // The next key of a line input, waiting for it; throws EndOfInput at the end.
  virtual EditorKey nextLineKey() = 0;
  // What the end of the input means inside a line input: true for the run-time
  // error "Input past end of file", false for EndOfInput going on to the caller.
  virtual bool endOfInputIsAnError() const = 0;

 protected:
  KeySource& keys_;
};

}  // namespace canopex::console
