#include "console/keys/redirected_input_reader.h"

#include "console/keys/pc_keys.h"

namespace canopex::console {

KeyEvent RedirectedInputReader::nextByte() {
  afterCarriageReturn_ = false;  // also when the input has ended
  const KeyEvent key = keys_.nextKey();
  afterCarriageReturn_ = key.character == ascii::carriageReturn;
  return key;
}

std::string RedirectedInputReader::pollKey() {
  return std::string(1, static_cast<char>(nextByte().character));
}

void RedirectedInputReader::startLine(ConsoleScreen& screen) { screen.present(); }

EditorKey RedirectedInputReader::nextLineKey() {
  const bool afterLineEnd = afterCarriageReturn_;
  KeyEvent key = nextByte();
  if (afterLineEnd && key.character == ascii::lineFeed) key = nextByte();  // the LF of CR LF
  // A zero byte is no Ctrl+Break.
  if (key == ctrlBreak) return {EditorFunction::Discard, 0};
  // Files and pipes end their lines with LF, or CR LF.
  if (key.character == ascii::lineFeed) return {EditorFunction::Accept, 0};
  return classifyEditorKey(key);
}

}  // namespace canopex::console
