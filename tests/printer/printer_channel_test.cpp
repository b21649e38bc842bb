/*
 * Drives a PrinterChannel over a fake device and checks the bytes received, the tracked column,
 * and how often the device is opened and closed. Text goes in byte by byte, or as whole lines
 * through printLine, and the device can be told to refuse opening or to fail at a chosen byte. The
 * device opens on the first byte sent, not on selection, and the later tests follow that state
 * through failures, closing and a return to the screen.
 */
#include "tests/support/raised_error.h"
#include "printer/printer_channel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printer/output_channel.h"
#include "console/print_line.h"
#include "printer/printer_device.h"
#include "runtime/run_time_error.h"
#include "tests/support/fake_printer.h"

namespace canopex {
namespace {

using testing_support::FakePrinter;

void writeText(TextChannel& channel, std::string_view text) {
  // The cast keeps bytes above 0x7F in the range 128 to 255 where char is signed.
  for (const char byte : text) channel.writeByte(static_cast<std::uint8_t>(byte));
}

// One step of a statement sequence: raw bytes, or a line end (text empty and
// lineEnd set), or a whole plain line with its fit rule.
struct Step {
  enum Kind { Bytes, LineEnd, PlainLine } kind;
  std::string text;
};

void run(PrinterChannel& channel, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Bytes:
        writeText(channel, step.text);
        break;
      case Step::LineEnd:
        channel.endLine();
        break;
      case Step::PlainLine:
        printLine(channel, step.text);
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

TEST(PrinterChannel, DeliversBytesWithItsLineEnds) {
  const std::string eighty(80, 'x');
  const std::string seventySix(76, 'y');
  // A CR resets the column and brings its own LF, so an LF that follows in the text is a second
  // one. An LF alone leaves the column as it is. The split literals keep the "A" from being read
  // as part of the hex escape before it.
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
    PrinterChannel channel(device);
    run(channel, c.steps);
    EXPECT_EQ(device.received, c.expectedBytes);
    EXPECT_EQ(channel.printerColumn(), c.expectedColumn);
    // One open serves the whole sequence, even when it holds nothing but a line end.
    EXPECT_EQ(device.opens, 1);
  }
}

TEST(PrinterChannel, FitRuleForPlainText) {
  struct Case {
    std::size_t column;
    std::size_t length;
    bool needed;
  };
  // A line end is needed when the column is not 0 and column plus length passes 80: 5 and 75 fit,
  // 5 and 76 do not. At column 0 even 300 characters need none, as a new line would give no more
  // room.
  const Case cases[] = {
      {0, 300, false}, {0, 81, false}, {5, 75, false}, {5, 76, true},
      {79, 1, false},  {79, 2, true},  {1, 0, false},  {40, 256, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << ", length " << c.length);
    FakePrinter device;
    PrinterChannel channel(device);
    writeText(channel, std::string(c.column, 'x'));
    // An assertion that ends the test, because the fit answer means nothing from a wrong starting
    // column.
    ASSERT_EQ(channel.printerColumn(), c.column);
    EXPECT_EQ(channel.lineEndNeededBefore(c.length), c.needed);
  }
}

std::uint16_t errorNumberOf(const std::function<void()>& action) {
  const auto number = testing_support::raisedError(action);
  // A missing error is recorded as a failure here, and the 0 returned then also fails the caller's
  // comparison.
  if (!number) ADD_FAILURE() << "no error raised";
  return number.value_or(0);
}

TEST(PrinterChannel, FailedOpenSendsNothingAndIsRetriedByTheNextByte) {
  FakePrinter device;
  device.refuseOpen = true;
  PrinterChannel channel(device);
  EXPECT_EQ(errorNumberOf([&] { writeText(channel, "Parachute"); }), error::DeviceUnavailable);
  EXPECT_FALSE(channel.opened());
  EXPECT_EQ(channel.printerColumn(), 0);
  EXPECT_EQ(device.received, "");

  device.refuseOpen = false;
  writeText(channel, "P");
  // The refused attempt counts too. "Parachute" made only one, since the error from its first byte
  // left writeText.
  EXPECT_EQ(device.opens, 2);
  EXPECT_TRUE(channel.opened());
  EXPECT_EQ(device.received, "P");
}

TEST(PrinterChannel, DeliveryFailureKeepsWhatWasDelivered) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t failAtByte;
    std::uint16_t error;
    std::string delivered;
    std::uint8_t column;
  };
  // The failing index counts from 0 over the bytes sent, added line feeds included: in "AB\rCDEF"
  // index 6 is the E. The column has already counted the byte that fails, hence 3 after "CD" and 1
  // when nothing was delivered.
  const std::vector<Case> cases = {
      {"first byte", "ABC", 0, error::OutOfPaper, "", 1},
      {"mid-line after a full line", "AB\rCDEF", 6, error::DeviceTimeout, "AB\r\nCD", 3},
      {"the LF that follows a CR", "AB\rC", 3, error::DeviceFault, "AB\r", 0},
      {"the automatic line end", std::string(81, 'x'), 80, error::DeviceIoError, std::string(80, 'x'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePrinter device;
    device.failAtByte = c.failAtByte;
    device.failWith = c.error;
    PrinterChannel channel(device);
    EXPECT_EQ(errorNumberOf([&] { writeText(channel, c.text); }), c.error);
    EXPECT_EQ(device.received, c.delivered);
    EXPECT_TRUE(channel.opened());
    EXPECT_EQ(channel.printerColumn(), c.column);
  }
}

TEST(PrinterChannel, FailedLineEndDoesNotSwallowALaterLineFeed) {
  FakePrinter device;
  // Bytes 0 and 1 are the "A" and the CR, so the line end breaks off at its LF.
  device.failAtByte = 2;
  device.failWith = error::DeviceTimeout;
  PrinterChannel channel(device);
  writeText(channel, "A");
  EXPECT_EQ(errorNumberOf([&] { channel.endLine(); }), error::DeviceTimeout);
  EXPECT_EQ(device.received, "A\r");
  device.failAtByte.reset();
  // The new CR is sent with its own LF and the explicit LF follows it, so the broken line end has
  // left no state that would drop either.
  writeText(channel, "\r\n");
  EXPECT_EQ(device.received, "A\r\r\n\n");
}

TEST(PrinterChannel, ClosePrinterSendsNothingAndClosesOnlyAnOpenDevice) {
  FakePrinter unused;
  PrinterChannel idle(unused);
  // Closing before any byte was written must not touch the device.
  idle.close();
  EXPECT_EQ(unused.opens, 0);
  EXPECT_EQ(unused.closes, 0);

  FakePrinter device;
  PrinterChannel channel(device);
  writeText(channel, "cut short");
  channel.close();
  EXPECT_EQ(device.received, "cut short");
  EXPECT_EQ(device.closes, 1);
  EXPECT_FALSE(channel.opened());
  // A second close is harmless: the device still counts one.
  channel.close();
  EXPECT_EQ(device.closes, 1);
}

class RecordingScreen : public TextChannel {
 public:
  void writeByte(std::uint8_t byte) override { shown.push_back(static_cast<char>(byte)); }
  // The marker tells a call to endLine apart from CR or LF bytes written as text.
  void endLine() override { shown += "<end>"; }
  bool lineEndNeededBefore(std::size_t) const override { return false; }
  std::string shown;
};

TEST(PrinterChannel, SelectingThePrinterOpensNothing) {
  FakePrinter device;
  PrinterChannel printer(device);
  RecordingScreen screen;
  OutputChannel output(screen, printer);

  output.selectPrinter();
  EXPECT_EQ(device.opens, 0);
  // Ending the statement drops the printer selection, so it has to be selected again below.
  output.endStatement();
  EXPECT_EQ(device.opens, 0);
  EXPECT_FALSE(printer.opened());

  output.selectPrinter();
  printLine(output.current(), "to paper");
  output.endStatement();
  // Nothing is selected here; the screen is current again because the statement ended.
  printLine(output.current(), "to screen");
  EXPECT_EQ(device.opens, 1);
  EXPECT_EQ(device.received, "to paper\r\n");
  EXPECT_EQ(screen.shown, "to screen<end>");
}

}  // namespace
}  // namespace canopex
