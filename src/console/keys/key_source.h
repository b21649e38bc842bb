#pragma once
// Where keys come from: the terminal's decoder, redirected standard input (one
// key per byte, scan code 0), or a script in tests.
#include <exception>

#include "console/keys/key_event.h"

namespace canopex::console {

// Thrown by nextKey when the input has ended and no key will ever come.
class EndOfInput : public std::exception {
 public:
  const char* what() const noexcept override { return "end of input"; }
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // True when a key can be taken at once.
  virtual bool keyWaiting() = 0;
  // Waits (without spinning) until a key is waiting; throws EndOfInput at the end.
  virtual void awaitKey() = 0;
  // The next key, waiting for it if need be; throws EndOfInput at the end.
  virtual KeyEvent nextKey() = 0;
  // Drops every key typed so far.
  virtual void discardTypeAhead() = 0;
  // Without waiting: true when the break key (Ctrl+C, Ctrl+Break) has been
  // typed, which is then taken with the keys before it. Sources without a
  // break key (redirected input) never have one.
  virtual bool takeBreakKey() { return false; }
};

}  // namespace canopex::console
