#include "console/keys/editor_keys.h"

#include <array>

#include "console/keys/key_translation.h"
#include "console/keys/pc_keys.h"

namespace canopex::console {

namespace {

using F = EditorFunction;

// Character codes 0 to 31: the Ctrl letters and the other control characters.
constexpr std::array<F, 32> controlCharacters = {
    F::Discard,       // 0 (never an ordinary key)
    F::Type,          // Ctrl+A
    F::WordLeft,      // Ctrl+B
    F::Break,         // Ctrl+C, the break key (isBreakKey)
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

// An extended key does what the key table says (console/keys/pc_keys.h); one
// the table lacks is dropped.
F extendedFunction(std::uint8_t scanCode) {
  const ExtendedKeys* keys = findExtendedKey(scanCode);
  return keys != nullptr ? keys->editor : F::Discard;
}

}  // namespace

EditorKey classifyEditorKey(KeyEvent key) {
  if (isBreakKey(key)) return {F::Break, 0};
  if (isExtendedKey(key)) return {extendedFunction(key.scanCode), 0};
  if (key.character == discardedCharacter) return {F::Discard, 0};
  if (key.character < controlCharacters.size()) return {controlCharacters[key.character], key.character};
  return {F::Type, key.character};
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

}  // namespace canopex::console
