#include "console/editor_keys.h"

#include <array>
#include <string>

#include "console/key_translation.h"

namespace canopex {

namespace {

using F = EditorFunction;

// Character codes 0 to 31: the Ctrl letters and the other control characters.
constexpr std::array<F, 32> controlCharacters = {
    F::Discard,       // 0 (never an ordinary key)
    F::Type,          // Ctrl+A
    F::WordLeft,      // Ctrl+B
    F::Break,         // Ctrl+C
    F::Type,          // Ctrl+D
    F::EraseToEnd,    // Ctrl+E
    F::WordRight,     // Ctrl+F
    F::Bell,          // Ctrl+G
    F::Backspace,     // Backspace, Ctrl+H
    F::Tab,           // Tab, Ctrl+I
    F::Nothing,       // Ctrl+J, line feed
    F::Home,          // Ctrl+K
    F::Bell,          // Ctrl+L
    F::Accept,        // Enter, Ctrl+M
    F::End,           // Ctrl+N
    F::Type,          // Ctrl+O
    F::Type,          // Ctrl+P
    F::Type,          // Ctrl+Q
    F::ToggleInsert,  // Ctrl+R
    F::Type,          // Ctrl+S
    F::ToggleKeyLabels,  // Ctrl+T
    F::EraseAll,      // Ctrl+U
    F::Type,          // Ctrl+V
    F::Type,          // Ctrl+W
    F::Type,          // Ctrl+X
    F::Type,          // Ctrl+Y
    F::Type,          // Ctrl+Z
    F::EraseAll,      // Esc
    F::Right,         // Ctrl+backslash
    F::Left,          // Ctrl+]
    F::Bell,          // Ctrl+^
    F::Bell,          // Ctrl+_
};

F extendedFunction(std::uint8_t scanCode) {
  switch (scanCode) {
    case 71: return F::Home;
    case 75: return F::Left;
    case 77: return F::Right;
    case 79: return F::End;
    case 82: return F::ToggleInsert;
    case 83: return F::Delete;
    case 115: return F::WordLeft;
    case 116: return F::WordRight;
    case 117: return F::EraseToEnd;  // Ctrl+End
    case 133:                        // F11
    case 134: return F::Nothing;     // F12
    default:
      if (scanCode >= 59 && scanCode <= 68) return F::Nothing;  // F1..F10
      return F::Bell;  // every other key the poll passes on
  }
}

}  // namespace

EditorKey classifyEditorKey(KeyEvent key) {
  if (key == ctrlBreak) return {F::Break, 0};
  const std::string bytes = translateKey(key);
  if (bytes.empty()) return {F::Discard, 0};
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  if (bytes.size() == 2) return {extendedFunction(static_cast<std::uint8_t>(bytes[1])), 0};
  if (first < controlCharacters.size()) return {controlCharacters[first], first};
  return {F::Type, first};
}

bool endsInsertMode(EditorFunction function) {
  switch (function) {
    case F::Accept:
    case F::EraseAll:
    case F::EraseToEnd:
    case F::Left:
    case F::Right:
    case F::Home:
    case F::End:
    case F::WordLeft:
    case F::WordRight:
    case F::Break:
    case F::Nothing:
      return true;
    default:
      return false;
  }
}

}  // namespace canopex
