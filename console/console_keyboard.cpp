/*
 * Turns key events into poll text or editor functions; only the poll checks for one first.
 */
#include "console/console_keyboard.h"

#include "console/key_translation.h"

namespace canopex {

std::string ConsoleKeyboard::pollKey() {
  if (!keys_.keyWaiting()) return {};
  return translateKey(keys_.nextKey());
}

EditorKey ConsoleKeyboard::nextLineKey() { return classifyEditorKey(keys_.nextKey()); }

}  // namespace canopex
