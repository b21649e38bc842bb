#pragma once
// Standard input that is not the console, as the statements read it from its
// key source (system/redirected_key_source.h: each byte one key with scan code
// 0, always one waiting). The poll hands the byte out as it is. In a line input LF ends the line as CR does,
// an LF right after a CR is skipped (CR LF is one line end), a zero byte is
// dropped, and the end of the input is "Input past end of file".
#include <string>

#include "console/keys/key_reader.h"

namespace canopex::console {

class RedirectedInputReader : public KeyReader {
 public:
  using KeyReader::KeyReader;

  // Ends with EndOfInput once the bytes have run out.
  std::string pollKey() override;
  // Bytes always count as waiting, so the editor never shows the screen by
  // itself: it is shown once here, before reading may block.
  void startLine(ConsoleScreen& screen) override;
  EditorKey nextLineKey() override;
  bool endOfInputIsAnError() const override { return true; }

 private:
  KeyEvent nextByte();

  bool afterCarriageReturn_ = false;  // the last byte handed out was CR
};

}  // namespace canopex::console
