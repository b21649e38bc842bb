#pragma once
// The 25 x 80 text console: the screen cells with their cursor and text window,
// the keyboard poll, the line editor and the numeric line input. A standard
// stream that is not the console gets the byte-stream implementation instead
// (RedirectedOutputWriter, RedirectedInputReader), chosen once at construction.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "arithmetic/single.h"
#include "console/input_wait.h"
#include "console/keys/key_source.h"
#include "console/print/byte_sink.h"
#include "console/print/text_writer.h"
#include "console/screen/display.h"
#include "runtime/standard_streams.h"

namespace canopex::console {

class ConsoleScreen;

class Console {
 public:
  // The cursor is taken over where the display had it (row 25 counts as 24).
  Console(Display& display, KeySource& keys, ByteSink& standardOutput,
          const runtime::StandardStreams& streams, int startRow = 1, int startColumn = 1);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Printed text: the screen's cells, or standard output's bytes when redirected.
  void writeChar(std::uint8_t character);
  void writeText(std::string_view text);
  void endLine();
  void printLine(std::string_view text);
  void clearScreen();

  // One key translated to 0, 1 or 2 bytes; the empty text when none is waiting.
  // Redirected input: one byte, and EndOfInput once it has run out.
  std::string pollKey();
  static bool textsEqual(std::string_view a, std::string_view b);
  // Polls until a key comes (consumed, not shown), without spinning.
  void waitForKey();
  // The numeric line input. Throws BreakKeyPressed on Ctrl+C / Ctrl+Break and
  // raises error 62 when redirected input ends inside the line.
  arithmetic::Single readSingle(std::string_view prompt);

  // The screen side of a print statement.
  TextWriter& screenWriter();

  // The system's direct console output and input (fatal report, end prompt):
  // on the screen CR and LF move the cursor and other bytes are glyphs; when
  // standard output is redirected the bytes go there as they are.
  void writeDirect(std::string_view bytes);
  void readDirectKey();
  void discardTypeAhead();
  // Brings redirected output and the display up to date.
  void flush();
  // The end of the run: row 25 blanked if labels are shown, cursor shape back.
  void handBack();

  const ConsoleScreen& screen() const;

  // Who is told when a key wait or a line input starts and ends (none at first).
  void tellInputWaits(InputWaitNotice notice);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace canopex::console
