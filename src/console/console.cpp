/*
 * Ties a screen, a key source and an output sink into one console. The stream flags are consulted
 * once, during construction, to pick a writer and a key reader, and later calls go through those
 * two without asking again. Printed text takes the writer, while clearing and the end-of-run
 * cleanup act on the screen itself. Key polls and the direct key wait first flush the sink and
 * present the screen, so that earlier output is visible by then. Blocking waits are bracketed by a
 * start and an end notice.
 */
#include "console/console.h"

#include <utility>

#include "console/input/line_editor.h"
#include "console/input/numeric_input.h"
#include "console/keys/key_reader.h"
#include "console/keys/keyboard_reader.h"
#include "console/keys/redirected_input_reader.h"
#include "console/print/console_writer.h"
#include "console/print/output_pace.h"
#include "console/print/print_line.h"
#include "console/print/redirected_output_writer.h"
#include "console/print/screen_writer.h"
#include "console/screen/console_screen.h"

namespace canopex::console {

namespace {
// The shape the cursor had before the run; the screen shows it again at the end.
constexpr CursorShape shapeBeforeRun = CursorShape::Underline;

// The one place where the streams decide: the screen's cells or redirected
// standard output, the console keyboard or the bytes of redirected input.
std::unique_ptr<ConsoleWriter> outputFor(const runtime::StandardStreams& streams,
                                         ConsoleScreen& screen, OutputPace& pace,
                                         ByteSink& standardOutput) {
  if (streams.outputIsConsole) return std::make_unique<ScreenWriter>(screen, &pace);
  return std::make_unique<RedirectedOutputWriter>(screen, standardOutput);
}

std::unique_ptr<KeyReader> readerFor(const runtime::StandardStreams& streams, KeySource& keys) {
  if (streams.inputIsConsole) return std::make_unique<KeyboardReader>(keys);
  return std::make_unique<RedirectedInputReader>(keys);
}

// Tells the start of a wait and, however it ends, its end.
class InputWaitScope {
 public:
  // Keeps a reference, not a copy: the notice must outlive the scope, and one exchanged during the
  // wait is the one told of the end.
  InputWaitScope(const InputWaitNotice& notice, InputWait wait, std::string_view prompt)
      : notice_(notice) {
    if (notice_) notice_(wait, prompt);
  }
  // Also runs when an exception such as BreakKeyPressed ends the wait. The notice must not throw
  // here: a destructor is noexcept by default, so the program would terminate.
  ~InputWaitScope() {
    if (notice_) notice_(InputWait::None, {});
  }
  InputWaitScope(const InputWaitScope&) = delete;
  InputWaitScope& operator=(const InputWaitScope&) = delete;

 private:
  const InputWaitNotice& notice_;
};

}  // namespace

// Members are built in declaration order and later ones use earlier ones: the writer takes the
// screen and the pace, the editor takes the reader. Reordering the declarations would hand out
// objects not yet built.
struct Console::State {
  State(Display& display, KeySource& keySource, ByteSink& sink,
        const runtime::StandardStreams& streams, int startRow, int startColumn)
      : keys(keySource),
        standardOutput(sink),
        screen(display, startRow, startColumn),
        pace(screen, keySource),
        output(outputFor(streams, screen, pace, sink)),
        reader(readerFor(streams, keySource)),
        editor(screen, *reader, sink) {}

  KeySource& keys;
  ByteSink& standardOutput;
  ConsoleScreen screen;
  OutputPace pace;
  std::unique_ptr<ConsoleWriter> output;
  std::unique_ptr<KeyReader> reader;
  LineEditor editor;
  InputWaitNotice inputWaits;
};

Console::Console(Display& display, KeySource& keys, ByteSink& standardOutput,
                 const runtime::StandardStreams& streams, int startRow, int startColumn)
    : state_(
          std::make_unique<State>(display, keys, standardOutput, streams, startRow, startColumn)) {}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
Console::~Console() = default;

void Console::writeChar(std::uint8_t character) { state_->output->writeByte(character); }

void Console::writeText(std::string_view text) { state_->output->writeText(text); }

void Console::endLine() { state_->output->endLine(); }

void Console::printLine(std::string_view text) {
  // The qualification is needed: inside the class the member of the same name hides the free
  // function.
  canopex::console::printLine(*state_->output, text);
}

// Bypasses the writer, so the cells are cleared even when printed text is redirected.
void Console::clearScreen() { state_->screen.clearScreen(); }

std::string Console::pollKey() {
  state_->standardOutput.flush();
  state_->screen.present();
  return state_->reader->pollKey();
}

bool Console::textsEqual(std::string_view a, std::string_view b) { return a == b; }

void Console::waitForKey() {
  // The loop polls before it sleeps, so a key typed earlier ends the wait at once.
  const InputWaitScope waiting(state_->inputWaits, InputWait::AnyKey, {});
  while (textsEqual(pollKey(), "")) state_->keys.awaitKey();
}

arithmetic::Single Console::readSingle(std::string_view prompt) {
  const InputWaitScope waiting(state_->inputWaits, InputWait::Line, prompt);
  return canopex::console::readSingle(*state_->output, state_->editor, prompt);
}

TextWriter& Console::screenWriter() { return *state_->output; }

void Console::writeDirect(std::string_view bytes) { state_->output->writeDirect(bytes); }

void Console::readDirectKey() {
  flush();
  const InputWaitScope waiting(state_->inputWaits, InputWait::EndKey, {});
  try {
    // Taken from the source directly, past the reader, and the key is dropped.
    state_->keys.nextKey();
  } catch (const EndOfInput&) {
    // The one place where the end of the input during the direct key wait
    // (the end prompt's) is decided: no key will come, so the wait is over.
  }
}

void Console::discardTypeAhead() { state_->keys.discardTypeAhead(); }

void Console::flush() {
  state_->standardOutput.flush();
  state_->screen.present();
}

void Console::handBack() {
  ConsoleScreen& screen = state_->screen;
  if (screen.keyLabelsShown()) screen.setKeyLabelsShown(false);
  screen.setCursorShape(shapeBeforeRun);
  // Comes last so that the screen is presented with the labels and the cursor shape already
  // changed.
  flush();
}

const ConsoleScreen& Console::screen() const { return state_->screen; }

// An empty notice turns the telling off, since the scope tests it before calling.
void Console::tellInputWaits(InputWaitNotice notice) { state_->inputWaits = std::move(notice); }

}  // namespace canopex::console
