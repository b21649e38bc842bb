// The console over redirected standard streams: keys as the bytes of a file
// or pipe, one per byte, and text written to standard output as bytes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/keys/break_key.h"
#include "console/keys/key_source.h"
#include "console/screen/console_screen.h"
#include "console/screen/memory_display.h"
#include "runtime/run_time_error.h"
#include "tests/support/padded_row.h"
#include "tests/support/recording_sink.h"

namespace canopex::console {
namespace {

using testing_support::padded;

// Redirected standard input as the console gets it: each byte one key with
// scan code 0, always a key waiting, and EndOfInput once the bytes have run out.
class ByteKeys : public KeySource {
 public:
  explicit ByteKeys(std::string bytes) : bytes_(std::move(bytes)) {}
  bool keyWaiting() override { return true; }
  void awaitKey() override {
    if (next_ == bytes_.size()) throw EndOfInput();
  }
  KeyEvent nextKey() override {
    awaitKey();
    return KeyEvent{static_cast<std::uint8_t>(bytes_[next_++]), 0};
  }
  void discardTypeAhead() override {}

 private:
  std::string bytes_;
  std::size_t next_ = 0;
};

struct RedirectedFixture : ::testing::Test {
  MemoryDisplay display;
  testing_support::RecordingSink sink;
};

TEST_F(RedirectedFixture, PollHandsOutRawBytesAndEndsAtTheEndOfInput) {
  ByteKeys keys(std::string("\xfd\0k", 3));
  Console console(display, keys, sink, {.inputIsConsole = false});
  EXPECT_EQ(console.pollKey(), "\xfd");
  EXPECT_EQ(console.pollKey(), std::string(1, '\0'));
  console.waitForKey();
  EXPECT_THROW(console.waitForKey(), EndOfInput);
}

TEST_F(RedirectedFixture, PollShowsTheScreenBeforeItReadsAByte) {
  ByteKeys keys("k");
  Console console(display, keys, sink, {.inputIsConsole = false});
  console.clearScreen();
  console.printLine("     CANOPEX");
  console.waitForKey();
  std::string shown;
  for (const Cell& c : display.cells()[0]) shown.push_back(static_cast<char>(c.character));
  EXPECT_EQ(shown, padded("     CANOPEX"));
}

TEST_F(RedirectedFixture, LineInputShowsTheScreenOnceBeforeItReads) {
  // Bytes always count as waiting, so the editor never shows the screen by
  // itself: the prompt is shown once, before the first byte may block.
  ByteKeys keys("12\r");
  Console console(display, keys, sink, {.inputIsConsole = false});
  console.clearScreen();
  EXPECT_EQ(console.readSingle("? ").bits, 0x41400000u);
  EXPECT_EQ(display.presentCount(), 1);
  std::string shown;
  for (const Cell& c : display.cells()[0]) shown.push_back(static_cast<char>(c.character));
  EXPECT_EQ(shown, padded("? "));
}

struct LineCase {
  std::string bytes;  // the answer as it stands in the file
  std::string echo;   // the text the editor ends with
};

TEST_F(RedirectedFixture, ControlBytesActAsTheEditorKeysOfTheirCode) {
  const LineCase cases[] = {
      {"100\r", "100"},
      {"12\b3\r", "13"},                 // Backspace
      {"99\x1b" "42\r", "42"},           // Esc
      {"1\t2\r", "1       2"},          // Tab
      {"15\x1d\x12" "2\r", "125"},       // Ctrl+], Ctrl+R: insert
      {std::string("7\0" "8\r", 4), "78"},  // a zero byte is dropped
      {"\x01\xfd\xe0\r", "\x01\xe0"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    ByteKeys keys(c.bytes);
    Console console(display, keys, sink, {.inputIsConsole = false});
    console.clearScreen();
    try {
      console.readSingle("? ");
    } catch (const runtime::RunTimeError&) {
      // A refused line asks again, and then the input has ended.
    }
    EXPECT_EQ(console.screen().rowText(1), padded("? " + c.echo));
  }
}

// A line input ends at CR or LF and skips the LF of a CR LF; a key poll takes
// any byte as it is.
TEST_F(RedirectedFixture, LfEndsALineAndCrLfIsOneLineEnd) {
  struct Case {
    std::string bytes;
    std::string steps;       // L: a line input, K: a key poll
    std::string transcript;  // each line's echo on standard output, each polled key in []
  };
  const Case cases[] = {
      {"100\n", "L", "? 100\r\n"},
      {"100\r\n200\r\n", "LL", "? 100\r\n? 200\r\n"},
      {"100\n\n5\r", "LLL", "? 100\r\n? \r\n? 5\r\n"},         // LF alone: an empty line
      {"100\r\r\n7\n", "LLL", "? 100\r\n? \r\n? 7\r\n"},     // CR, then CR LF
      {"1\n\r2\r", "LLL", "? 1\r\n? \r\n? 2\r\n"},           // LF CR is two line ends
      {"100\r\nk", "LKK", "? 100\r\n[\n][k]"},                 // a key poll takes the LF
      {"\r\n7\r", "KL", "[\r]? 7\r\n"},                       // after a polled CR too
      {"4\x1b\n", "L", "? \r\n"},                               // Esc, then LF ends the line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ByteKeys keys(c.bytes);
    testing_support::RecordingSink output;
    Console console(display, keys, output, {.inputIsConsole = false, .outputIsConsole = false});
    std::string transcript;
    for (char step : c.steps) {
      if (step == 'K') {
        // Piece by piece: a chain of + on temporaries draws a false -Wrestrict
        // from GCC 12 at -O3.
        transcript += '[';
        transcript += console.pollKey();
        transcript += ']';
      } else {
        output.written.clear();
        console.readSingle("? ");
        transcript += output.written;
      }
    }
    EXPECT_EQ(transcript, c.transcript);
  }
}

TEST_F(RedirectedFixture, EndOfInputInsideALineIsInputPastEndOfFile) {
  ByteKeys keys("12");
  Console console(display, keys, sink, {.inputIsConsole = false});
  console.clearScreen();
  try {
    console.readSingle("? ");
    FAIL() << "the line input returned";
  } catch (const runtime::RunTimeError& error) {
    EXPECT_EQ(error.number(), runtime::error::InputPastEndOfFile);
  }
  EXPECT_EQ(console.screen().rowText(1), padded("? 12"));
}

TEST_F(RedirectedFixture, CtrlCByteBreaksLikeTheKey) {
  ByteKeys keys("5\x03" "6\r");
  Console console(display, keys, sink, {.inputIsConsole = false});
  EXPECT_THROW(console.readSingle("? "), BreakKeyPressed);
}

TEST_F(RedirectedFixture, LongLinesKeepTheLimitInWholeGroupsOfSixteen) {
  // After 240 blanks every further group of 16 would pass 255 bytes and is
  // refused whole; the group that holds the "7" at Enter decides.
  struct Case {
    std::size_t blanks;
    std::uint32_t bits;
  };
  for (const Case c : {Case{5000, 0x40E00000u}, Case{5055, 0u}}) {
    SCOPED_TRACE(c.blanks);
    ByteKeys keys(std::string(c.blanks, ' ') + "7\r");
    Console console(display, keys, sink, {.inputIsConsole = false});
    console.clearScreen();
    EXPECT_EQ(console.readSingle("").bits, c.bits);
  }
  EXPECT_GT(display.bellCount(), 0);
}

TEST_F(RedirectedFixture, BothStreamsRedirectedGiveTheDialogueAsBytes) {
  ByteKeys keys("k100\r8\b80\r");
  Console console(display, keys, sink, {.inputIsConsole = false, .outputIsConsole = false});
  console.clearScreen();
  console.printLine("     CANOPEX");
  console.waitForKey();
  EXPECT_EQ(sink.flushed, "     CANOPEX\r\n");  // out before the program waited
  const arithmetic::Single weight = console.readSingle("Fauna weight (gram) ");
  console.printLine("");
  const arithmetic::Single diameter = console.readSingle("Diameter (cm) ");
  EXPECT_EQ(weight.bits, 0x42C80000u);
  EXPECT_EQ(diameter.bits, 0x42A00000u);
  EXPECT_EQ(sink.written,
            "     CANOPEX\r\nFauna weight (gram) 100\r\n\r\nDiameter (cm) 80\r\n");
  EXPECT_THROW(console.waitForKey(), EndOfInput);
  EXPECT_EQ(sink.flushed, sink.written);
}

}  // namespace
}  // namespace canopex::console
