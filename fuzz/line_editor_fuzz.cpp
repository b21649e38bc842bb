// Random key scripts into the line editor: the text never passes 255 bytes, the
// cells from the start position always show the text with blanks behind it, and
// the cursor stands on the cursor index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/input/line_editor.h"
#include "console/keys/break_key.h"
#include "console/keys/keyboard_reader.h"
#include "console/keys/redirected_input_reader.h"
#include "console/screen/console_screen.h"
#include "console/screen/memory_display.h"
#include "runtime/run_time_error.h"
#include "tests/support/recording_sink.h"
#include "tests/support/scripted_keys.h"

namespace {

using canopex::console::KeyEvent;
using canopex::testing_support::ScriptItem;

void check(bool condition) {
  if (!condition) std::abort();
}

struct Position {
  int row;
  int column;
};

// The offset from column 1 of the start row is split into rows of 80: with start column 79, index
// 3 gives offset 81, which is column 2 of the next row. An index equal to the text length gives
// the cell just behind the text.
Position positionOf(const canopex::console::LineEditor& editor, std::size_t index) {
  const long linear = editor.startColumn() - 1 + static_cast<long>(index);
  return {editor.startRow() + static_cast<int>(linear / 80), static_cast<int>(linear % 80) + 1};
}

// The cursor index is a parameter because the caller expects a different one after a break than
// after a finished line.
void checkScreen(const canopex::console::ConsoleScreen& screen,
                 const canopex::console::LineEditor& editor, std::size_t cursorIndex) {
  const std::string& text = editor.text();
  check(text.size() <= canopex::console::maxLineLength);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Position at = positionOf(editor, i);
    check(at.row >= 1 && at.row <= 24);
    check(screen.cell(at.row, at.column).character == static_cast<std::uint8_t>(text[i]));
  }
  // Below the text nothing but blanks: the window held nothing else there.
  const Position end = positionOf(editor, text.size());
  // The row where the text ends is checked from the end column on, the rows below it from column
  // 1. A text that fills row 24 up to column 80 gives end.row 25, so no cell is left to check.
  for (int row = end.row; row <= 24; ++row) {
    for (int column = row == end.row ? end.column : 1; column <= 80; ++column) {
      check(screen.cell(row, column).character == ' ');
    }
  }
  const Position cursor = positionOf(editor, cursorIndex);
  check(screen.cursorRow() == cursor.row && screen.cursorColumn() == cursor.column);
}

std::vector<ScriptItem> decodeScript(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptItem> items;
  std::size_t i = 0;
  // Past the end of the data this gives 0, so a kind in the last byte still makes a whole item.
  auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  while (i < size) {
    const std::uint8_t kind = next();
    switch (kind % 8) {
      case 0: items.emplace_back(canopex::testing_support::pause); break;
      case 1: items.emplace_back(KeyEvent{0, next()}); break;                 // extended
      case 2: items.emplace_back(KeyEvent{next(), next()}); break;            // anything
      case 3: items.emplace_back(KeyEvent{13, 28}); break;                    // Enter
      case 4: {                                                               // a run of typing
        // The kind is 4 modulo 8 here, so its upper five bits set the length: kind 4 gives one
        // key, kind 252 gives 32. One input byte can thus push the line quickly towards its length
        // limit.
        const int count = 1 + kind / 8;
        for (int n = 0; n < count; ++n) items.emplace_back(KeyEvent{'0', 0});
        break;
      }
      default: items.emplace_back(KeyEvent{next(), 0}); break;                // one byte
    }
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first three bytes choose the start row, the prompt length and the reader; the key script
  // is what follows.
  if (size < 3) return 0;
  const int startRow = 1 + data[0] % 24;
  const int promptLength = data[1] % 81;
  const bool inputIsConsole = (data[2] & 1) == 0;
  canopex::console::MemoryDisplay display;
  canopex::console::ConsoleScreen screen(display);
  canopex::testing_support::RecordingSink sink;
  canopex::testing_support::ScriptedKeys keys(decodeScript(data + 3, size - 3));
  canopex::console::KeyboardReader keyboardReader(keys);
  canopex::console::RedirectedInputReader redirectedReader(keys);
  // The two readers are different types, so one side is cast to the base for the conditional to
  // have a common type.
  canopex::console::KeyReader& reader =
      inputIsConsole ? static_cast<canopex::console::KeyReader&>(keyboardReader) : redirectedReader;
  canopex::console::LineEditor editor(screen, reader, sink);

  // One editor reads line after line, also after a break, until the script runs out and one of the
  // two end handlers returns.
  for (;;) {
    // Starting each line on a cleared screen is what lets checkScreen demand blanks everywhere
    // behind the text.
    screen.clearScreen();
    screen.setCursor(startRow, 1);
    for (int n = 0; n < promptLength; ++n) screen.writeChar('>');
    try {
      editor.readLine();
      checkScreen(screen, editor, editor.cursorIndex());
    } catch (const canopex::console::BreakKeyPressed&) {
      // A break must leave the cursor at the end of the text, wherever it stood within the line
      // before.
      checkScreen(screen, editor, editor.text().size());
    } catch (const canopex::console::EndOfInput&) {
      check(inputIsConsole);
      return 0;
    } catch (const canopex::runtime::RunTimeError& error) {
      // Running out of redirected input must surface as this error, and out of console keys as
      // EndOfInput; either one with the other reader aborts.
      check(!inputIsConsole && error.number() == canopex::runtime::error::InputPastEndOfFile);
      check(editor.text().size() <= canopex::console::maxLineLength);
      return 0;
    }
  }
}
