#pragma once
// The console keyboard as the statements read it: key events translated for
// the poll, and mapped onto the line editor's functions in a line input. The
// end of input (the terminal hung up) goes on to the caller as EndOfInput,
// inside a line too.
#include <string>

#include "console/keys/key_reader.h"

namespace canopex::console {

class KeyboardReader : public KeyReader {
 public:
  using KeyReader::KeyReader;

  std::string pollKey() override;
  // The editor shows the screen itself whenever it waits for a key.
  void startLine(ConsoleScreen&) override {}
  EditorKey nextLineKey() override;
  bool endOfInputIsAnError() const override { return false; }
};

}  // namespace canopex::console
