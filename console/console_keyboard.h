#pragma once
// The console keyboard: key events translated for the poll, Ctrl+Break and the
// extended keys mapped onto the line editor's functions. The end of input goes
// on to the caller as EndOfInput.
#include <string>

#include "console/keyboard.h"

namespace canopex {

class ConsoleKeyboard : public Keyboard {
 public:
  using Keyboard::Keyboard;

  std::string pollKey() override;
  // The editor shows the screen itself whenever it waits for a key.
  void startLine(ConsoleScreen&) override {}
  EditorKey nextLineKey() override;
};

}  // namespace canopex
