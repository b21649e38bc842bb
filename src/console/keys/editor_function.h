#pragma once
// The line editor's functions: what a key does to the line being typed.

namespace canopex::console {

enum class EditorFunction {
  Accept,
  Backspace,
  Delete,
  EraseAll,
  EraseToEnd,
  Left,
  Right,
  Home,
  End,
  WordLeft,
  WordRight,
  Tab,
  ToggleInsert,
  ToggleKeyLabels,
  Break,
  Nothing,  // no effect but switching insert mode off
  Bell,
  Type,     // the character is typed into the text
  Discard,  // dropped without any effect
};

}  // namespace canopex::console
