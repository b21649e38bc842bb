#pragma once
// Turns the bytes a terminal sends for its keys into PC key events: character
// code and scan code. Cursor and function keys arrive as escape sequences in
// their several forms (CSI and SS3, with the ";2" to ";8" modifiers, the
// tilde keys, F1..F5 as ESC [ [ A..E, the '^', '$' and '@' endings and the
// lower-case arrows of the modified keys); Alt
// arrives as Esc before the key. A lone Esc is told from the start of a
// sequence only by the pause after it: the caller reports that pause with
// inputIdle(). Every byte is consumed; what the terminal sends that is no key
// is dropped whole: unknown CSI sequences (focus events, bracketed-paste
// markers, reports), mouse reports (X10, SGR, urxvt), and OSC, DCS, APC and PM
// strings up to BEL or ST. A string is given up at a pause or past
// longestString bytes, so a lost terminator cannot hold the keyboard.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/keys/key_event.h"

namespace canopex::terminal {

class KeyDecoder {
 public:
  // utf8: typed characters arrive as UTF-8; otherwise a byte above 127 is the
  // Latin-1 character of that code.
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  // The most bytes of an OSC, DCS, APC or PM string that are dropped while its
  // terminator is awaited; the bytes after them are keys again.
  static constexpr std::size_t longestString = 4096;

  void feed(std::uint8_t byte);
  void feed(std::string_view bytes);
  // The input has paused: bytes held for a sequence that did not complete
  // are settled (a lone Esc becomes the Esc key).
  void inputIdle();
  // True while bytes are held waiting to see what follows them.
  bool holdingBytes() const { return state_ != State::Ground; }

  bool hasKey() const { return !keys_.empty(); }
  console::KeyEvent takeKey();
  // Drops the decoded keys and any bytes held.
  void reset();

 private:
  enum class State { Ground, Escape, Csi, Ss3, BracketedFunction, Utf8, Mouse, String, StringEscape };

  void ground(std::uint8_t byte);
  void escape(std::uint8_t byte);
  void sequence(std::uint8_t byte);
  void bracketedFunction(std::uint8_t byte);
  void utf8Continuation(std::uint8_t byte);
  void mouseByte();
  void controlString(std::uint8_t byte);
  void controlStringEscape(std::uint8_t byte);
  // ESC and `byte` read as a key, as they are when no sequence follows them.
  void escapeKey(std::uint8_t byte);
  void finishSequence(char final);
  void modifiedCharacter(int code, int modifier);
  void typed(char32_t codePoint);
  void emit(console::KeyEvent key) { keys_.push_back(key); }

  bool utf8_;
  State state_ = State::Ground;
  std::string sequence_;  // parameter and intermediate bytes of CSI / SS3
  bool sequenceTooLong_ = false;
  char32_t codePoint_ = 0;
  int mouseBytesLeft_ = 0;
  std::uint8_t stringIntroducer_ = 0;  // ']', 'P', '_' or '^'
  std::size_t stringLength_ = 0;
  int continuationsLeft_ = 0;
  char32_t minimumCodePoint_ = 0;
  std::deque<console::KeyEvent> keys_;
};

}  // namespace canopex::terminal
