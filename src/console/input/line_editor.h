#pragma once
// One line typed after a prompt, echoed and edited on the screen: overwrite and
// insert mode, the cursor and word moves, up to 255 bytes. Typed characters are
// collected (up to 16) while more keys are waiting and written in one go.
#include <cstddef>
#include <string>

#include "console/keys/editor_keys.h"
#include "console/keys/key_reader.h"
#include "console/print/byte_sink.h"
#include "console/screen/console_screen.h"

namespace canopex::console {

inline constexpr std::size_t maxLineLength = 255;
inline constexpr std::size_t typingGroupSize = 16;

class LineEditor {
 public:
  // `output` is flushed before every key is read, so that what was written to
  // redirected standard output is out before the program waits.
  LineEditor(ConsoleScreen& screen, KeyReader& keys, ByteSink& output);

  // Edits from the screen cursor until Enter and returns the text. Throws
  // BreakKeyPressed on Ctrl+C / Ctrl+Break, with the cursor behind the text,
  // and at the end of the input either raises "Input past end of file" or lets
  // EndOfInput through, as the key reader says (KeyReader::endOfInputIsAnError).
  std::string readLine();

  const std::string& text() const { return text_; }
  std::size_t cursorIndex() const { return index_; }
  bool insertMode() const { return insertMode_; }
  // Where the text's first character stands now (the row follows scrolling).
  int startRow() const { return startRow_; }
  int startColumn() const { return startColumn_; }

 private:
  struct Position {
    int row;
    int column;
  };

  EditorKey nextKey(bool keyWaiting);
  // Returns true when the line is accepted.
  bool act(EditorKey key);
  void writeTyped();
  void typeGroup(std::string group);
  void eraseRange(std::size_t from, std::size_t count);
  void redraw(std::size_t from, std::size_t oldLength);
  void placeCursorAt(std::size_t index);
  Position positionOf(std::size_t index) const;
  void followScrolling();

  ConsoleScreen& screen_;
  KeyReader& keys_;
  ByteSink& output_;

  std::string text_;
  std::size_t index_ = 0;
  bool insertMode_ = false;
  std::string typed_;
  int startRow_ = 1;
  int startColumn_ = 1;
  long scrollsSeen_ = 0;
};

}  // namespace canopex::console
