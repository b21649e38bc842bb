/*
 * Takes events from the key source; the poll asks keyWaiting first because nextKey would wait.
 */
#include "console/keys/keyboard_reader.h"

#include "console/keys/key_translation.h"

namespace canopex::console {

std::string KeyboardReader::pollKey() {
  if (!keys_.keyWaiting()) return {};
  return translateKey(keys_.nextKey());
}

EditorKey KeyboardReader::nextLineKey() { return classifyEditorKey(keys_.nextKey()); }

}  // namespace canopex::console
