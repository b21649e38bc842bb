/*
 * Drives PrinterWriter against a fake device that records the blocks it receives and can refuse to
 * open or fail at a chosen byte. Text passes through the writer, which tracks the column, adds
 * line ends and gathers bytes into blocks, so most tests flush before they look at the device. The
 * tests cover line ends and the 80-column width, block boundaries, errors on opening and delivery,
 * finishing and closing, and last the switch between screen and printer.
 */
#include "printer/printer_writer.h"
#include "tests/support/raised_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/print/print_line.h"
#include "printer/printer_device.h"
#include "printer/writer_switch.h"
#include "runtime/run_time_error.h"
#include "tests/support/fake_printer.h"

namespace canopex::printer {
namespace {

using testing_support::FakePrinter;

void writeText(console::TextWriter& writer, std::string_view text) {
  for (const char byte : text) writer.writeByte(static_cast<std::uint8_t>(byte));
}

// One step of a statement sequence: raw bytes, or a line end (text empty and
// lineEnd set), or a whole plain line with its fit rule.
struct Step {
  enum Kind { Bytes, LineEnd, PlainLine } kind;
  std::string text;
};

void run(PrinterWriter& writer, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Bytes:
        writeText(writer, step.text);
        break;
      case Step::LineEnd:
        writer.endLine();
        break;
      case Step::PlainLine:
        console::printLine(writer, step.text);
        break;
    }
  }
}

struct TrafficCase {
  const char* name;
  std::vector<Step> steps;
  std::string expectedBytes;
  std::uint8_t expectedColumn;
};

TEST(PrinterWriter, DeliversBytesWithItsLineEnds) {
  const std::string eighty(80, 'x');
  const std::string seventySix(76, 'y');
  // The column counts bytes from 0x20 up, 0x7f and 0xff included: tab, escape, A, 0x7f and 0xff
  // leave it at 3. A lone LF does not reset it, so A, LF, B ends at 2. The 80th counted byte sends
  // the line end at once, not when the 81st arrives, which is why an explicit line end after 80
  // characters yields an empty line.
  const std::vector<TrafficCase> cases = {
      {"report line", {{Step::Bytes, "Parachute diameter:  60 cm"}, {Step::LineEnd, ""}},
       "Parachute diameter:  60 cm\r\n", 0},
      {"empty line", {{Step::LineEnd, ""}}, "\r\n", 0},
      {"two lines", {{Step::PlainLine, "ab"}, {Step::PlainLine, "cd"}}, "ab\r\ncd\r\n", 0},
      {"CR in text gets its LF", {{Step::Bytes, "A\rB"}}, "A\r\nB", 1},
      {"LF after CR in text is sent", {{Step::Bytes, "A\r\nB"}}, "A\r\n\nB", 1},
      {"LF alone passes unchanged", {{Step::Bytes, "A\nB"}}, "A\nB", 2},
      {"line end after CR in text", {{Step::Bytes, "A\r"}, {Step::LineEnd, ""}}, "A\r\n\r\n", 0},
      {"backspace steps back, not below 0", {{Step::Bytes, "\bAB\b"}}, "\bAB\b", 1},
      {"other control bytes do not count", {{Step::Bytes, "\t\x1b" "A\x7f\xff"}}, "\t\x1b" "A\x7f\xff", 3},
      {"80 printable characters end the line", {{Step::Bytes, eighty}}, eighty + "\r\n", 0},
      {"the 81st starts a new line", {{Step::Bytes, eighty + "z"}}, eighty + "\r\nz", 1},
      {"line end after a full line adds an empty one",
       {{Step::Bytes, eighty}, {Step::LineEnd, ""}}, eighty + "\r\n\r\n", 0},
      {"control bytes never end the line", {{Step::Bytes, std::string(79, 'x') + "\t\t"}},
       std::string(79, 'x') + "\t\t", 79},
      {"plain line that does not fit starts on a new line",
       {{Step::Bytes, "12345"}, {Step::PlainLine, seventySix}}, "12345\r\n" + seventySix + "\r\n", 0},
      {"plain line that fits stays on the line",
       {{Step::Bytes, "12345"}, {Step::PlainLine, "abc"}}, "12345abc\r\n", 0},
  };
  for (const TrafficCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakePrinter device;
    PrinterWriter writer(device);
    run(writer, c.steps);
    writer.flush();
    EXPECT_EQ(device.received, c.expectedBytes);
    EXPECT_EQ(writer.printerColumn(), c.expectedColumn);
    // Even a case that sends several lines opens the device just once.
    EXPECT_EQ(device.opens, 1);
  }
}

// writeBytes takes printable runs in one piece: what reaches the device (its
// blocks too), the column and a failure on the way are those of the same
// bytes written one at a time. Pieces of every length around a word, control
// bytes anywhere in them, runs that reach the width, blocks filling up.
TEST(PrinterWriter, ARunOfBytesGivesWhatItsBytesOneByOneGive) {
  std::mt19937 random(7);
  auto below = [&](int most) { return std::uniform_int_distribution<int>(0, most - 1)(random); };
  // The explicit length keeps the NUL as a fifth control byte; built from the literal alone, the
  // string would stop before it.
  const std::string controls("\r\n\b\x1f\0", 5);
  std::vector<std::string> pieces;
  std::size_t total = 0;
  // Three blocks' worth of text guarantees that both failure points chosen below are reached,
  // since added line ends only lengthen the output.
  while (total < 3 * PrinterWriter::blockLimit) {
    std::string piece;
    // One piece in ten has 60 to 89 bytes, to run into the width; the others have 0 to 19, the
    // empty piece included.
    const int length = below(10) == 0 ? 60 + below(30) : below(20);
    for (int i = 0; i < length; ++i) {
      piece += below(12) == 0 ? controls[static_cast<std::size_t>(below(5))] : static_cast<char>(' ' + below(95));
    }
    total += piece.size();
    pieces.push_back(piece);
  }
  // The second failure point lies three bytes short of two full blocks, close to a block boundary.
  for (const std::optional<std::size_t> failAt : {std::optional<std::size_t>(), std::optional<std::size_t>(4100),
                                                  std::optional<std::size_t>(PrinterWriter::blockLimit * 2 - 3)}) {
    SCOPED_TRACE(failAt ? "failing at byte " + std::to_string(*failAt) : std::string("no failure"));
    FakePrinter byBytes, byRuns;
    byBytes.failAtByte = byRuns.failAtByte = failAt;
    byBytes.failWith = byRuns.failWith = runtime::error::DeviceFault;
    PrinterWriter oneByOne(byBytes), inRuns(byRuns);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      SCOPED_TRACE("piece " + std::to_string(i));
      // Both writers get the same piece before anything is compared, so a difference is reported
      // at the piece that caused it. No error compares as an empty optional.
      const auto one = testing_support::raisedError([&] { writeText(oneByOne, pieces[i]); });
      const auto run = testing_support::raisedError([&] { inRuns.writeBytes(pieces[i]); });
      ASSERT_EQ(one, run);
      ASSERT_EQ(oneByOne.printerColumn(), inRuns.printerColumn());
      ASSERT_EQ(byBytes.blocks, byRuns.blocks);
      // The assertion above has shown both errors equal, so testing one of them is enough to stop
      // both writers at the same piece.
      if (one) break;
    }
    // The device may still be set to fail here, so the rest goes out through the flush that raises
    // nothing.
    oneByOne.flushAfterError();
    inRuns.flushAfterError();
    EXPECT_EQ(byBytes.received, byRuns.received);
  }
}

TEST(PrinterWriter, FitRuleForPlainText) {
  struct Case {
    std::size_t column;
    std::size_t length;
    bool needed;
  };
  // A line end is needed when the column is above 0 and column plus length passes 80: 5 + 75 fits,
  // 5 + 76 does not. At column 0 even 300 characters need none, since a new line would give them
  // no more room.
  const Case cases[] = {
      {0, 300, false}, {0, 81, false}, {5, 75, false}, {5, 76, true},
      {79, 1, false},  {79, 2, true},  {1, 0, false},  {40, 256, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << ", length " << c.length);
    FakePrinter device;
    PrinterWriter writer(device);
    writeText(writer, std::string(c.column, 'x'));
    // Confirms the starting column first; the largest, 79, stays just short of the automatic line
    // end.
    ASSERT_EQ(writer.printerColumn(), c.column);
    EXPECT_EQ(writer.lineEndNeededBefore(c.length), c.needed);
  }
}

std::uint16_t errorNumberOf(const std::function<void()>& action) {
  const auto number = testing_support::raisedError(action);
  // ADD_FAILURE does not stop the test, so the caller goes on with 0, which then also fails its
  // comparison with the expected number.
  if (!number) ADD_FAILURE() << "no error raised";
  return number.value_or(0);
}

TEST(PrinterWriter, FailedOpenSendsNothingAndIsRetriedByTheNextByte) {
  FakePrinter device;
  device.refuseOpen = true;
  PrinterWriter writer(device);
  // The open is attempted at the first byte and its error ends writeText there. The byte is
  // neither counted in the column nor kept, so only the later P arrives.
  EXPECT_EQ(errorNumberOf([&] { writeText(writer, "Parachute"); }),
            runtime::error::DeviceUnavailable);
  EXPECT_FALSE(writer.opened());
  EXPECT_EQ(writer.printerColumn(), 0);
  EXPECT_EQ(device.received, "");

  device.refuseOpen = false;
  writeText(writer, "P");
  writer.flush();
  // The device counts the refused attempt too, hence 2.
  EXPECT_EQ(device.opens, 2);
  EXPECT_TRUE(writer.opened());
  EXPECT_EQ(device.received, "P");
}

TEST(PrinterWriter, DeliveryFailureKeepsWhatWasDeliveredAndDropsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t failAtByte;
    std::uint16_t error;
    // Left empty where the test works out the text itself; with failAtByte 0 empty means that
    // nothing arrives.
    std::string delivered;
  };
  // Starting at 100 keeps each number at three digits, so each line has 30 bytes here and 31 once
  // the writer adds the LF. The block cases below rest on that length.
  const std::string lines = [] {
    std::string text;
    for (int i = 0; i < 400; ++i) text += " x =  " + std::to_string(100 + i) + ".0 cm,  y =  11.8 cm\r";
    return text;
  }();
  // Failure positions count delivered bytes, with the added LFs. In the second case A, B, CR, LF,
  // C, D are bytes 0 to 5, so failing at 6 leaves exactly those.
  const std::vector<Case> cases = {
      {"first byte", "ABC", 0, runtime::error::OutOfPaper, ""},
      {"mid-line after a full line", "AB\rCDEF", 6, runtime::error::DeviceTimeout, "AB\r\nCD"},
      {"the LF that follows a CR", "AB\rC", 3, runtime::error::DeviceFault, "AB\r"},
      {"the automatic line end", std::string(81, 'x'), 80, runtime::error::DeviceIoError,
       std::string(80, 'x')},
      {"inside the second block", lines, 5000, runtime::error::DeviceTimeout, ""},
      // 132 lines of 31 bytes make the first block.
      {"the last byte of the first block", lines, 132 * 31 - 1, runtime::error::DeviceFault, ""},
      {"the first byte of the second block", lines, 132 * 31, runtime::error::OutOfPaper, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePrinter device;
    device.failAtByte = c.failAtByte;
    device.failWith = c.error;
    PrinterWriter writer(device);
    // The failure shows when the gathered bytes go out: at a full block, or
    // at the flush.
    EXPECT_EQ(errorNumberOf([&] {
                writeText(writer, c.text);
                writer.flush();
              }),
              c.error);
    std::string expected = c.delivered;
    // Rebuilds the delivered stream by adding an LF after each CR, then cuts it at the failing
    // byte. This suffices for the long text because its lines stay below 80 columns and get no
    // automatic line end.
    if (expected.empty() && c.failAtByte > 0) {
      std::string all;
      for (const char byte : c.text) {
        all.push_back(byte);
        if (byte == '\r') all.push_back('\n');
      }
      expected = all.substr(0, c.failAtByte);
    }
    EXPECT_EQ(device.received, expected);
    EXPECT_TRUE(writer.opened());
    // What came after the failing byte never reaches the device.
    device.failAtByte.reset();
    // The device would accept bytes again, so anything the writer still held would show up now.
    writer.flush();
    writer.close();
    EXPECT_EQ(device.received, expected);
  }
}

TEST(PrinterWriter, GathersWholeLinesIntoBlocksThatAPipeTakesInOnePiece) {
  FakePrinter device;
  PrinterWriter writer(device);
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    const std::string line = " x = " + std::to_string(i) + ".5 cm,  y =   0.0 cm";
    console::printLine(writer, line);
    expected += line + "\r\n";
  }
  console::printLine(writer, "last, without line end");
  writeText(writer, "cut");
  // Compared before the flush, so it proves that the writer holds back at least the tail of the
  // text.
  EXPECT_LT(device.received.size(), expected.size()) << "a block is held until it is full";
  writer.flush();
  expected += "last, without line end\r\ncut";
  EXPECT_EQ(device.received, expected);
  ASSERT_GE(device.blocks.size(), 2u);
  // The last block is left out: the flush sends it at whatever size it has, and it ends mid-line.
  for (std::size_t i = 0; i + 1 < device.blocks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(device.blocks[i].size(), PrinterWriter::blockLimit);
    // A block closes at the last line end that fits. The longest line here has 30 bytes with its
    // CR LF, so a block falls short of the limit by less than that, well inside the margin of 40.
    EXPECT_GT(device.blocks[i].size(), PrinterWriter::blockLimit - 40);
    EXPECT_TRUE(device.blocks[i].ends_with("\r\n"));
  }
  EXPECT_TRUE(device.blocks.back().ends_with("0.0 cm\r\nlast, without line end\r\ncut"));
}

TEST(PrinterWriter, ALineLongerThanABlockGoesOutInFullBlocks) {
  FakePrinter device;
  PrinterWriter writer(device);
  // Backspaces keep the column below the width, so the line never ends.
  std::string text;
  // That makes 6000 bytes with the column moving between 0 and 1. With no line end to cut at, the
  // first block is filled to the limit and the second takes the rest.
  for (int i = 0; i < 3000; ++i) text += "a\b";
  writeText(writer, text);
  writer.flush();
  EXPECT_EQ(device.received, text);
  ASSERT_EQ(device.blocks.size(), 2u);
  EXPECT_EQ(device.blocks[0].size(), PrinterWriter::blockLimit);
}

TEST(PrinterWriter, FlushAfterAnErrorDeliversWhatTheDeviceTakesAndRaisesNothing) {
  FakePrinter device;
  PrinterWriter writer(device);
  writeText(writer, "Shroud lines:  66 - ");
  device.failAtByte = 10;
  device.failWith = runtime::error::DeviceFault;
  writer.flushAfterError();
  EXPECT_EQ(device.received, "Shroud lin");
  device.failAtByte.reset();
  // The device works again, but the ten bytes that arrived stay the only ones: the remainder was
  // dropped by the first call, not kept for another try.
  writer.flushAfterError();
  EXPECT_EQ(device.received, "Shroud lin");
}

TEST(PrinterWriter, FinishDeliversEverythingThenAsksTheDeviceForItsOutcome) {
  FakePrinter unused;
  PrinterWriter idle(unused);
  // Nothing was written, so the device was never opened and is not asked for an outcome.
  idle.finish();
  EXPECT_EQ(unused.finishes, 0);

  FakePrinter device;
  device.failFinishWith = runtime::error::DeviceFault;
  PrinterWriter writer(device);
  console::printLine(writer, "Parachute diameter:  60 cm");
  // The error comes from the device's own finish, after the text has gone out, so the full line is
  // there despite the raised error.
  EXPECT_EQ(errorNumberOf([&] { writer.finish(); }), runtime::error::DeviceFault);
  EXPECT_EQ(device.received, "Parachute diameter:  60 cm\r\n");
  EXPECT_EQ(device.finishes, 1);
}

TEST(PrinterWriter, FailedLineEndDoesNotSwallowALaterLineFeed) {
  FakePrinter device;
  device.refuseOpen = true;
  PrinterWriter writer(device);
  EXPECT_EQ(errorNumberOf([&] { writer.endLine(); }), runtime::error::DeviceUnavailable);
  device.refuseOpen = false;
  // The failed line end must leave no trace: the CR gets its own LF and the LF written after it is
  // still sent, giving CR LF LF.
  writeText(writer, "\r\n");
  writer.flush();
  EXPECT_EQ(device.received, "\r\n\n");
}

TEST(PrinterWriter, ClosePrinterSendsNothingAndClosesOnlyAnOpenDevice) {
  FakePrinter unused;
  PrinterWriter idle(unused);
  idle.close();
  EXPECT_EQ(unused.opens, 0);
  EXPECT_EQ(unused.closes, 0);

  FakePrinter device;
  PrinterWriter writer(device);
  writeText(writer, "cut short");
  // No flush comes before this, so close itself hands over the bytes still held; it adds no line
  // end to the unfinished line.
  writer.close();
  EXPECT_EQ(device.received, "cut short");
  EXPECT_EQ(device.closes, 1);
  EXPECT_FALSE(writer.opened());
  writer.close();
  EXPECT_EQ(device.closes, 1);
}

// Stands in for the screen and keeps what it is sent. Line ends are recorded as a visible mark, so
// they cannot be confused with bytes of the text, and it never asks for a line end before a text,
// which leaves the fit rule out of the comparison.
class RecordingScreen : public console::TextWriter {
 public:
  void writeByte(std::uint8_t byte) override { shown.push_back(static_cast<char>(byte)); }
  void endLine() override { shown += "<end>"; }
  bool lineEndNeededBefore(std::size_t) const override { return false; }
  std::string shown;
};

TEST(PrinterWriter, SelectingThePrinterOpensNothing) {
  FakePrinter device;
  PrinterWriter printer(device);
  RecordingScreen screen;
  WriterSwitch output(screen, printer);

  output.selectPrinter();
  EXPECT_EQ(device.opens, 0);
  // The selection lasts for one statement: after this call current() is the screen again, as the
  // two lines printed below show.
  output.endStatement();
  EXPECT_EQ(device.opens, 0);
  EXPECT_FALSE(printer.opened());

  output.selectPrinter();
  console::printLine(output.current(), "to paper");
  output.endStatement();
  console::printLine(output.current(), "to screen");
  // Flushes the printer directly, as the output now points to the screen.
  printer.flush();
  EXPECT_EQ(device.opens, 1);
  EXPECT_EQ(device.received, "to paper\r\n");
  EXPECT_EQ(screen.shown, "to screen<end>");
}

}  // namespace
}  // namespace canopex::printer
