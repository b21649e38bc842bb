/*
 * Joins keyboard, screen and standard output into one console for the program. Ordinary text goes
 * through a shared channel built over both the screen and the byte sink, while direct writes pick
 * one of the two by whether output is a console. Before a key is polled or read directly, the sink
 * is flushed and the screen presented, so earlier output is out before the program asks for input.
 */
#include "console/console.h"

#include "console/console_screen.h"
#include "console/key_translation.h"
#include "console/line_editor.h"
#include "console/numeric_input.h"
#include "console/print_line.h"
#include "console/screen_channel.h"

namespace canopex {

namespace {
// The shape the cursor had before the run; the screen shows it again at the end.
constexpr CursorShape shapeBeforeRun = CursorShape::Underline;
}  // namespace

// Members are initialised in the order declared here, so screen must stay above channel and
// editor, whose constructors take it.
struct Console::State {
  State(Display& display, KeySource& keySource, ByteSink& sink, ConsoleStreams consoleStreams,
        int startRow, int startColumn)
      : keys(keySource),
        standardOutput(sink),
        streams(consoleStreams),
        screen(display, startRow, startColumn),
        channel(screen, sink, consoleStreams.outputIsConsole),
        editor(screen, keySource, sink, consoleStreams.inputIsConsole) {}

  KeySource& keys;
  ByteSink& standardOutput;
  ConsoleStreams streams;
  ConsoleScreen screen;
  ScreenChannel channel;
  LineEditor editor;
};

Console::Console(Display& display, KeySource& keys, ByteSink& standardOutput,
                 ConsoleStreams streams, int startRow, int startColumn)
    : state_(std::make_unique<State>(display, keys, standardOutput, streams, startRow,
                                     startColumn)) {}

Console::~Console() = default;

void Console::writeChar(std::uint8_t character) { state_->channel.writeByte(character); }

void Console::writeText(std::string_view text) { state_->channel.writeText(text); }

void Console::endLine() { state_->channel.endLine(); }

void Console::printLine(std::string_view text) { canopex::printLine(state_->channel, text); }

void Console::clearScreen() { state_->screen.clearScreen(); }

// An empty result means no key is waiting or the key translates to nothing. Redirected input
// instead gives exactly one byte, even a zero byte, and its end leaves here as EndOfInput.
std::string Console::pollKey() {
  state_->standardOutput.flush();
  state_->screen.present();
  if (!state_->streams.inputIsConsole) {
    // A byte of redirected input is handed out as it is.
    return std::string(1, static_cast<char>(state_->keys.nextKey().character));
  }
  if (!state_->keys.keyWaiting()) return {};
  return translateKey(state_->keys.nextKey());
}

bool Console::textsEqual(std::string_view a, std::string_view b) { return a == b; }

// A key that translates to nothing does not end the wait; one redirected byte does, since its
// string has length 1.
void Console::waitForKey() {
  while (textsEqual(pollKey(), "")) state_->keys.awaitKey();
}

Single Console::readSingle(std::string_view prompt) {
  return canopex::readSingle(state_->channel, state_->editor, prompt);
}

TextChannel& Console::screenChannel() { return state_->channel; }

void Console::writeDirect(std::string_view bytes) {
  if (!state_->streams.outputIsConsole) {
    state_->standardOutput.write(bytes);
    return;
  }
  ConsoleScreen& screen = state_->screen;
  for (const char byte : bytes) {
    if (byte != '\r' && byte != '\n') {
      screen.writeChar(static_cast<std::uint8_t>(byte));
      continue;
    }
    // This must precede the cursor moves: cursorRow() is then read afterwards, so a CR returns to
    // column 1 of the row endLine() left.
    if (screen.cursorColumn() == pendingColumn) screen.endLine();
    if (byte == '\r') {
      screen.setCursor(screen.cursorRow(), 1);
    } else {
      screen.lineFeed();
    }
  }
}

void Console::readDirectKey() {
  flush();
  try {
    state_->keys.nextKey();
  } catch (const EndOfInput&) {
    // No key will come: the wait is over.
  }
}

void Console::discardTypeAhead() { state_->keys.discardTypeAhead(); }

void Console::flush() {
  state_->standardOutput.flush();
  state_->screen.present();
}

// The flush comes last so that the label and cursor shape changes are presented too.
void Console::handBack() {
  ConsoleScreen& screen = state_->screen;
  if (screen.keyLabelsShown()) screen.setKeyLabelsShown(false);
  screen.setCursorShape(shapeBeforeRun);
  flush();
}

const ConsoleScreen& Console::screen() const { return state_->screen; }

}  // namespace canopex
