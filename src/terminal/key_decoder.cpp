#include "terminal/key_decoder.h"

#include <array>
#include <optional>
#include <vector>

#include "console/keys/pc_keys.h"
#include "terminal/cp437_glyphs.h"

namespace canopex::terminal {
namespace {

constexpr std::size_t longestSequence = 32;

// The PC scan code of the key that types each ASCII character (US layout).
constexpr std::array<std::uint8_t, 128> asciiScanCodes = [] {
  std::array<std::uint8_t, 128> codes{};
  constexpr std::string_view rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
  constexpr std::string_view shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
  constexpr std::uint8_t firstCode[] = {2, 16, 30, 44};
  for (int row = 0; row < 4; ++row) {
    for (std::size_t i = 0; i < rows[row].size(); ++i) {
      codes[static_cast<std::size_t>(rows[row][i])] = static_cast<std::uint8_t>(firstCode[row] + i);
      codes[static_cast<std::size_t>(shifted[row][i])] = static_cast<std::uint8_t>(firstCode[row] + i);
    }
  }
  codes['\\'] = codes['|'] = 43;
  codes[' '] = 57;
  return codes;
}();

std::uint8_t letterScanCode(char letter) {
  return asciiScanCodes[static_cast<std::size_t>(letter | 0x20)];
}

// Control bytes: Ctrl+letters with their letter's scan code, and the keys
// whose codes they share.
console::KeyEvent controlKey(std::uint8_t byte) {
  switch (byte) {
    case console::ascii::nul: return {console::ascii::nul, console::scan::ctrl2};
    case console::ascii::backspace:
      return {console::ascii::backspace, console::scan::backspace};  // also Ctrl+H
    case console::ascii::tab:
      return {console::ascii::tab, console::scan::tab};
    case console::ascii::carriageReturn:
      return {console::ascii::carriageReturn, console::scan::enter};
    case console::ascii::esc: return {console::ascii::esc, console::scan::esc};
    case console::ascii::ctrlBackslash:
      return {console::ascii::ctrlBackslash, asciiScanCodes['\\']};
    case console::ascii::ctrlRightBracket:
      return {console::ascii::ctrlRightBracket, asciiScanCodes[']']};
    case console::ascii::ctrlCaret: return {console::ascii::ctrlCaret, asciiScanCodes['6']};
    case console::ascii::ctrlUnderscore:
      return {console::ascii::ctrlUnderscore, asciiScanCodes['-']};
    case console::ascii::del:
      return {console::ascii::backspace,
              console::scan::backspace};  // Backspace as most terminals send it
    default:
      return {byte, letterScanCode(static_cast<char>('a' + byte - 1))};
  }
}

// Alt with a key that types an ASCII character: Esc then that character.
std::optional<console::KeyEvent> altKey(std::uint8_t byte) {
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
    return console::KeyEvent{0, letterScanCode(static_cast<char>(byte))};
  }
  constexpr std::string_view topRow = "1234567890-=";  // Alt+1 to Alt+= in a run
  if (const auto at = topRow.find(static_cast<char>(byte)); at != std::string_view::npos) {
    return console::KeyEvent{0, static_cast<std::uint8_t>(console::scan::alt1 + at)};
  }
  switch (byte) {
    case console::ascii::backspace:
    case console::ascii::del: return console::KeyEvent{0, console::scan::altBackspace};
    case console::ascii::tab: return console::KeyEvent{0, console::scan::altTab};
    case console::ascii::carriageReturn: return console::KeyEvent{0, console::scan::altEnter};
    case '[':
    case ']':
    case ';':
    case '\'':
    case '`':
    case '\\':
    case ',':
    case '.':
    case '/':
      return console::KeyEvent{0, asciiScanCodes[byte]};  // the scan code of the key itself
    default:
      return std::nullopt;
  }
}

// A cursor, editing or function key with its four PC forms.
struct PcKey {
  std::uint8_t plain, shift, ctrl, alt;
};

enum class Named {
  Up, Down, Right, Left, Home, End, PgUp, PgDn, Ins, Del, Centre,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, None
};

constexpr std::array<PcKey, 23> pcKeys = [] {
  // The cursor block's Shift forms are the keys themselves.
  std::array<PcKey, 23> keys = {{
      {console::scan::up, console::scan::up, console::scan::ctrlUp, console::scan::altUp},
      {console::scan::down, console::scan::down, console::scan::ctrlDown, console::scan::altDown},
      {console::scan::right, console::scan::right, console::scan::ctrlRight,
       console::scan::altRight},
      {console::scan::left, console::scan::left, console::scan::ctrlLeft, console::scan::altLeft},
      {console::scan::home, console::scan::home, console::scan::ctrlHome, console::scan::altHome},
      {console::scan::end, console::scan::end, console::scan::ctrlEnd, console::scan::altEnd},
      {console::scan::pgUp, console::scan::pgUp, console::scan::ctrlPgUp, console::scan::altPgUp},
      {console::scan::pgDn, console::scan::pgDn, console::scan::ctrlPgDn, console::scan::altPgDn},
      {console::scan::ins, console::scan::ins, console::scan::ctrlIns, console::scan::altIns},
      {console::scan::del, console::scan::del, console::scan::ctrlDel, console::scan::altDel},
      {console::scan::centre, console::scan::centre, console::scan::ctrlCentre,
       console::scan::centre},  // keypad 5: no Alt form
  }};
  for (int n = 0; n < 10; ++n) {  // F1..F10, each form a run of ten
    const auto code = [n](std::uint8_t first) { return static_cast<std::uint8_t>(first + n); };
    keys[static_cast<std::size_t>(Named::F1) + static_cast<std::size_t>(n)] = {
        code(console::scan::f1), code(console::scan::shiftF1), code(console::scan::ctrlF1),
        code(console::scan::altF1)};
  }
  keys[static_cast<std::size_t>(Named::F11)] = {console::scan::f11, console::scan::shiftF11,
                                                console::scan::ctrlF11, console::scan::altF11};
  keys[static_cast<std::size_t>(Named::F12)] = {console::scan::f12, console::scan::shiftF12,
                                                console::scan::ctrlF12, console::scan::altF12};
  return keys;
}();

// Modifier parameter m of the ";m" forms: m - 1 has 1 Shift, 2 Alt, 4 Ctrl, 8 Meta.
constexpr int shiftBit = 1, altBit = 2, ctrlBit = 4, metaBit = 8;

console::KeyEvent pcKey(Named key, int modifier) {
  const PcKey& codes = pcKeys[static_cast<std::size_t>(key)];
  const int bits = modifier > 1 ? modifier - 1 : 0;
  if (bits & ctrlBit) return {0, codes.ctrl};
  if (bits & (altBit | metaBit)) return {0, codes.alt};
  if (bits & shiftBit) return {0, codes.shift};
  return {0, codes.plain};
}

// The tilde keys: ESC [ n ~.
Named tildeKey(int number) {
  switch (number) {
    case 1: case 7: return Named::Home;
    case 2: return Named::Ins;
    case 3: return Named::Del;
    case 4: case 8: return Named::End;
    case 5: return Named::PgUp;
    case 6: return Named::PgDn;
    case 11: return Named::F1;
    case 12: return Named::F2;
    case 13: return Named::F3;
    case 14: return Named::F4;
    case 15: return Named::F5;
    case 17: return Named::F6;
    case 18: return Named::F7;
    case 19: return Named::F8;
    case 20: return Named::F9;
    case 21: return Named::F10;
    case 23: return Named::F11;
    case 24: return Named::F12;
    default: return Named::None;
  }
}

// The letter keys: ESC [ x and ESC O x.
Named letterKey(char final) {
  switch (final) {
    case 'A': return Named::Up;
    case 'B': return Named::Down;
    case 'C': return Named::Right;
    case 'D': return Named::Left;
    case 'H': return Named::Home;
    case 'F': return Named::End;
    case 'E': return Named::Centre;
    case 'P': return Named::F1;
    case 'Q': return Named::F2;
    case 'R': return Named::F3;
    case 'S': return Named::F4;
    default: return Named::None;
  }
}

std::vector<int> parameters(std::string_view text) {
  std::vector<int> values(1, 0);
  for (char c : text) {
    if (c == ';' || c == ':') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& value = values.back();
      if (value < 100000) value = value * 10 + (c - '0');
    }
  }
  return values;
}

// The SS3 keys of the application keypad: ESC O j .. ESC O y, ESC O M, ESC O X.
std::optional<console::KeyEvent> keypadKey(char final) {
  constexpr std::string_view keys = "jklmnopqrstuvwxy";
  constexpr std::string_view characters = "*+,-./0123456789";
  // The digits and the point share their keys with the cursor block.
  constexpr std::uint8_t scanCodes[] = {
      console::scan::keypadStar,  console::scan::keypadPlus, console::scan::del,
      console::scan::keypadMinus, console::scan::del,        asciiScanCodes['/'],
      console::scan::ins,         console::scan::end,        console::scan::down,
      console::scan::pgDn,        console::scan::left,       console::scan::centre,
      console::scan::right,       console::scan::home,       console::scan::up,
      console::scan::pgUp};
  if (final == 'M') return controlKey(console::ascii::carriageReturn);
  if (final == 'X') return console::KeyEvent{'=', asciiScanCodes['=']};
  const auto at = keys.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return console::KeyEvent{static_cast<std::uint8_t>(characters[at]), scanCodes[at]};
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::feed(std::uint8_t byte) {
  switch (state_) {
    case State::Ground: ground(byte); break;
    case State::Escape: escape(byte); break;
    case State::Csi:
    case State::Ss3: sequence(byte); break;
    case State::BracketedFunction: bracketedFunction(byte); break;
    case State::Utf8: utf8Continuation(byte); break;
    case State::Mouse: mouseByte(); break;
    case State::String: controlString(byte); break;
    case State::StringEscape: controlStringEscape(byte); break;
  }
}

void KeyDecoder::ground(std::uint8_t byte) {
  if (byte == console::ascii::esc) {
    state_ = State::Escape;
  } else if (byte < 32 || byte == console::ascii::del) {
    emit(controlKey(byte));
  } else if (byte < 127) {
    emit({byte, asciiScanCodes[byte]});
  } else if (!utf8_) {
    typed(byte);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    continuationsLeft_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    minimumCodePoint_ = continuationsLeft_ == 1 ? 0x80 : continuationsLeft_ == 2 ? 0x800 : 0x10000;
    codePoint_ = byte & (0x3F >> continuationsLeft_);
    state_ = State::Utf8;
  }
  // Any other byte above 127 cannot start a UTF-8 character: dropped.
}

void KeyDecoder::utf8Continuation(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    state_ = State::Ground;  // the broken character is dropped
    ground(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--continuationsLeft_ > 0) return;
  state_ = State::Ground;
  if (codePoint_ >= minimumCodePoint_ && codePoint_ <= 0x10FFFF) typed(codePoint_);
}

void KeyDecoder::typed(char32_t codePoint) {
  if (auto byte = cp437ByteFor(codePoint)) {
    emit({*byte, *byte < 128 ? asciiScanCodes[*byte] : std::uint8_t{0}});
  }
}

void KeyDecoder::escape(std::uint8_t byte) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::Csi : State::Ss3;
    sequence_.clear();
    sequenceTooLong_ = false;
    return;
  }
  if (byte == console::ascii::esc) {
    emit(controlKey(
        console::ascii::esc));  // the first Esc was alone; the second may start something
    return;
  }
  if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {  // OSC, DCS, APC, PM
    state_ = State::String;
    stringIntroducer_ = byte;
    stringLength_ = 0;
    return;
  }
  state_ = State::Ground;
  escapeKey(byte);
}

void KeyDecoder::escapeKey(std::uint8_t byte) {
  if (auto key = altKey(byte)) {
    emit(*key);
  } else {
    emit(controlKey(console::ascii::esc));
    ground(byte);
  }
}

void KeyDecoder::mouseByte() {
  if (--mouseBytesLeft_ == 0) state_ = State::Ground;
}

void KeyDecoder::controlString(std::uint8_t byte) {
  if (byte == console::ascii::bell) {  // BEL ends it
    state_ = State::Ground;
  } else if (byte == console::ascii::esc) {
    state_ = State::StringEscape;
  } else if (stringLength_ == longestString) {
    state_ = State::Ground;  // no terminator in sight: keys again from this byte
    ground(byte);
  } else {
    ++stringLength_;
  }
}

void KeyDecoder::controlStringEscape(std::uint8_t byte) {
  if (byte == '\\') {  // ESC \ (ST) ends it
    state_ = State::Ground;
    return;
  }
  // Any other escape breaks the string off and starts afresh; right after the
  // introducer, that was Alt with the introducer's key.
  if (stringLength_ == 0) escapeKey(stringIntroducer_);
  state_ = State::Escape;
  escape(byte);
}

void KeyDecoder::sequence(std::uint8_t byte) {
  if (state_ == State::Csi && sequence_.empty() && !sequenceTooLong_ && byte == '[') {
    state_ = State::BracketedFunction;
    return;
  }
  // Some terminals end the Shift forms of the tilde keys with '$': ESC [ 2 $.
  // Elsewhere '$' is an intermediate byte (ESC [ 1 ; 2 $ y is a mode report).
  const bool dollarShift = byte == '$' && state_ == State::Csi && !sequence_.empty() &&
                           !sequenceTooLong_ &&
                           sequence_.find_first_not_of("0123456789") == std::string::npos;
  if (byte == 'M' && state_ == State::Csi && sequence_.empty() && !sequenceTooLong_) {
    // X10 mouse report: ESC [ M and three bytes of any value.
    state_ = State::Mouse;
    mouseBytesLeft_ = 3;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    finishSequence(static_cast<char>(byte));
  } else if (dollarShift) {
    finishSequence('$');
  } else if (byte >= 0x20 && byte <= 0x3F) {
    if (sequence_.size() < longestSequence) {
      sequence_ += static_cast<char>(byte);
    } else {
      sequenceTooLong_ = true;
    }
  } else {
    // A control or non-ASCII byte cannot be inside a sequence: the sequence
    // is dropped and the byte read afresh.
    state_ = State::Ground;
    ground(byte);
  }
}

void KeyDecoder::bracketedFunction(std::uint8_t byte) {
  state_ = State::Ground;
  if (byte >= 'A' && byte <= 'E') {
    emit(pcKey(static_cast<Named>(static_cast<int>(Named::F1) + (byte - 'A')), 1));
  } else if (byte < 0x20 || byte >= 0x7F) {
    ground(byte);
  }
}

void KeyDecoder::finishSequence(char final) {
  const bool ss3 = state_ == State::Ss3;
  state_ = State::Ground;
  if (sequenceTooLong_) return;
  // Private markers and intermediates belong to reports, not keys.
  for (char c : sequence_) {
    if (c < '0' || c > ';') return;
  }
  const std::vector<int> p = parameters(sequence_);
  const int second = p.size() > 1 ? p[1] : 1;
  constexpr Named arrows[] = {Named::Up, Named::Down, Named::Right, Named::Left};

  if (ss3) {
    if (auto key = keypadKey(final)) {
      emit(*key);
    } else if (final >= 'a' && final <= 'd') {  // Ctrl+arrows in lower case
      emit(pcKey(arrows[final - 'a'], 1 + ctrlBit));
    } else if (const Named named = letterKey(final); named != Named::None) {
      // Old forms put the modifier alone: ESC O 2 P.
      emit(pcKey(named, p[0] > 1 ? p[0] : second));
    }
    return;
  }

  switch (final) {
    case '~':
    case '^':
    case '$':
    case '@': {
      if (final == '~' && p[0] == 27 && p.size() >= 3) {  // ESC [ 27 ; m ; code ~
        modifiedCharacter(p[2], p[1]);
        return;
      }
      const Named key = tildeKey(p[0]);
      if (key == Named::None) return;
      int modifier = second;
      if (final == '^') modifier = 1 + ctrlBit;
      if (final == '$') modifier = 1 + shiftBit;
      if (final == '@') modifier = 1 + ctrlBit + shiftBit;
      emit(pcKey(key, modifier));
      return;
    }
    case 'Z':
      emit({0, console::scan::shiftTab});
      return;
    case 'a': case 'b': case 'c': case 'd':  // Shift+arrows in lower case
      emit(pcKey(arrows[final - 'a'], 1 + shiftBit));
      return;
    case 'u':  // ESC [ code ; m u
      modifiedCharacter(p[0], second);
      return;
    default: {
      // ESC [ x, or ESC [ 1 ; m x with the modifier; a position report
      // (ESC [ row ; column R) is no key.
      const Named key = letterKey(final);
      const bool keyForm = (p.size() == 1 && sequence_.empty()) || (p.size() == 2 && p[0] == 1 && p[1] <= 16);
      if (key != Named::None && keyForm) emit(pcKey(key, second));
      return;
    }
  }
}

void KeyDecoder::modifiedCharacter(int code, int modifier) {
  const int bits = modifier > 1 ? modifier - 1 : 0;
  const bool ctrl = (bits & ctrlBit) != 0;
  const bool alt = (bits & (altBit | metaBit)) != 0;
  const bool shift = (bits & shiftBit) != 0;
  switch (code) {
    case console::ascii::tab:
      emit(ctrl    ? console::KeyEvent{0, console::scan::ctrlTab}
           : alt   ? console::KeyEvent{0, console::scan::altTab}
           : shift ? console::KeyEvent{0, console::scan::shiftTab}
                   : controlKey(console::ascii::tab));
      return;
    case console::ascii::carriageReturn:  // Ctrl+Enter is LF
      emit(ctrl  ? console::KeyEvent{console::ascii::lineFeed, console::scan::enter}
           : alt ? console::KeyEvent{0, console::scan::altEnter}
                 : controlKey(console::ascii::carriageReturn));
      return;
    case console::ascii::esc:
      emit(alt ? console::KeyEvent{0, console::scan::altEsc} : controlKey(console::ascii::esc));
      return;
    case console::ascii::backspace:
    case console::ascii::del:  // Ctrl+Backspace is DEL
      emit(ctrl  ? console::KeyEvent{console::ascii::del, console::scan::backspace}
           : alt ? console::KeyEvent{0, console::scan::altBackspace}
                 : controlKey(console::ascii::backspace));
      return;
    default: break;
  }
  if (code < 32 || code > 0x10FFFF) return;
  if (code >= 127) {
    if (!ctrl && !alt) typed(static_cast<char32_t>(code));
    return;
  }
  const auto byte = static_cast<std::uint8_t>(code);
  if (alt) {
    if (auto key = altKey(byte)) emit(*key);
  } else if (ctrl) {
    const char c = static_cast<char>(byte);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      emit(controlKey(static_cast<std::uint8_t>(byte & 0x1F)));
    } else if (c == '2' || c == '@' || c == ' ') {
      emit(controlKey(console::ascii::nul));
    } else if (c == '6' || c == '^') {
      emit(controlKey(console::ascii::ctrlCaret));
    } else if (c == '-' || c == '_') {
      emit(controlKey(console::ascii::ctrlUnderscore));
    } else if (c == '[' || c == '\\' || c == ']') {
      emit(controlKey(static_cast<std::uint8_t>(byte & 0x1F)));
    }
  } else {
    emit({byte, asciiScanCodes[byte]});
  }
}

void KeyDecoder::inputIdle() {
  switch (state_) {
    case State::Escape: emit(controlKey(console::ascii::esc)); break;
    case State::Csi:
      if (sequence_.empty() && !sequenceTooLong_) emit(*altKey('['));
      break;
    case State::Ss3:
      if (sequence_.empty() && !sequenceTooLong_) emit(*altKey('O'));
      break;
    case State::String:
    case State::StringEscape:
      // Nothing came after the introducer: that was Alt with its key (and a
      // lone Esc after it). A string cut short by the pause is dropped.
      if (stringLength_ == 0) {
        escapeKey(stringIntroducer_);
        if (state_ == State::StringEscape) emit(controlKey(console::ascii::esc));
      }
      break;
    case State::Mouse:
    case State::BracketedFunction:
    case State::Utf8:
    case State::Ground: break;
  }
  state_ = State::Ground;
}

console::KeyEvent KeyDecoder::takeKey() {
  const console::KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::reset() {
  keys_.clear();
  state_ = State::Ground;
  sequence_.clear();
}

}  // namespace canopex::terminal
