#pragma once
// What each key does in the line editor: the ordinary control characters and
// the extended keys mapped onto the editor's functions.
#include <cstdint>

#include "console/keys/editor_function.h"
#include "console/keys/key_event.h"

namespace canopex::console {

struct EditorKey {
  EditorFunction function = EditorFunction::Discard;
  std::uint8_t character = 0;  // for Type
};

EditorKey classifyEditorKey(KeyEvent key);

// The functions before which insert mode is switched off.
bool endsInsertMode(EditorFunction function);

}  // namespace canopex::console
