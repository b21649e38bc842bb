// Random terminal input through the key decoder into the line editor, whose
// screen is drawn on a terminal model: no crash, no line past 255 bytes, the
// typed text on the screen's cells where the line began, and the terminal
// showing exactly the cells. The byte 0xFE is a pause of the typist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/input/line_editor.h"
#include "console/keys/break_key.h"
#include "console/keys/keyboard_reader.h"
#include "console/screen/console_screen.h"
#include "terminal/cp437_glyphs.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_display.h"
#include "tests/support/model_terminal_port.h"
#include "tests/support/recording_sink.h"
#include "tests/support/scripted_keys.h"
#include "tests/support/terminal_model.h"

namespace {

using namespace canopex;

void check(bool holds) {
  if (!holds) std::abort();
}

std::vector<testing_support::ScriptItem> keysFrom(const std::uint8_t* data, std::size_t size) {
  terminal::KeyDecoder decoder;
  std::vector<testing_support::ScriptItem> script;
  auto take = [&] {
    while (decoder.hasKey()) script.emplace_back(decoder.takeKey());
  };
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFE) {
      decoder.inputIdle();
      take();
      script.emplace_back(testing_support::pause);
    } else {
      decoder.feed(data[i]);
      take();
    }
  }
  decoder.inputIdle();
  take();
  return script;
}

// The text's bytes stand in the cells from the line's start, as far as they
// are still on the screen.
void checkTextOnScreen(const console::ConsoleScreen& screen, const console::LineEditor& editor) {
  const std::string& text = editor.text();
  int row = editor.startRow();
  int column = editor.startColumn();
  for (char c : text) {
    if (row >= 1 && row <= 24) check(screen.cell(row, column).character == static_cast<std::uint8_t>(c));
    if (++column > console::screenColumns) {
      column = 1;
      ++row;
    }
  }
}

void checkTerminalShows(const testing_support::TerminalModel& model,
                        const console::ConsoleScreen& screen) {
  check(model.errors().empty());
  for (int row = 1; row <= console::screenRows; ++row) {
    for (int column = 1; column <= console::screenColumns; ++column) {
      const std::uint8_t byte = screen.cell(row, column).character;
      const char32_t glyph = byte == 0 || byte == 255 ? U' ' : terminal::cp437CodePoint(byte);
      check(model.cell(row, column).glyph == glyph);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing_support::ScriptedKeys keys(keysFrom(data, size));
  testing_support::TerminalModel model(25, 80);
  testing_support::ModelTerminalPort port(model);
  terminal::TerminalDisplay display(port, terminal::GlyphEncoding::Utf8);
  console::ConsoleScreen screen(display);
  testing_support::RecordingSink sink;
  console::KeyboardReader keyboard(keys);
  screen.clearScreen();
  for (int line = 0; line < 64; ++line) {
    console::LineEditor editor(screen, keyboard, sink);
    bool ended = false;
    try {
      editor.readLine();
    } catch (const console::BreakKeyPressed&) {
    } catch (const console::EndOfInput&) {
      ended = true;
    }
    check(editor.text().size() <= console::maxLineLength);
    checkTextOnScreen(screen, editor);
    screen.present();
    checkTerminalShows(model, screen);
    if (ended) break;
    screen.endLine();
  }
  return 0;
}
