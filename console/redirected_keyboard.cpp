/*
 * Turns redirected keys into one-character strings or editor keys; the end of input becomes
 * InputEnded for a line being edited, while pollKey lets EndOfInput pass to its caller.
 */
#include "console/redirected_keyboard.h"

namespace canopex {

std::string RedirectedKeyboard::pollKey() {
  return std::string(1, static_cast<char>(keys_.nextKey().character));
}

void RedirectedKeyboard::startLine(ConsoleScreen& screen) { screen.present(); }

EditorKey RedirectedKeyboard::nextLineKey() {
  KeyEvent key;
  try {
    key = keys_.nextKey();
  } catch (const EndOfInput&) {
    return {EditorFunction::InputEnded, 0};
  }
  // A zero byte is no Ctrl+Break.
  if (key == ctrlBreak) return {EditorFunction::Discard, 0};
  return classifyEditorKey(key);
}

}  // namespace canopex
