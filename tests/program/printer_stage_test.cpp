// Whole runs with a printer that fails at a chosen byte: whatever it received
// stays as it was, cut short where it failed, nothing follows, and the screen
// shows the notice and the whole report.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/print/formatted_print.h"
#include "console/screen/memory_display.h"
#include "printer/printer_device.h"
#include "printer/printer_writer.h"
#include "printer/writer_switch.h"
#include "program/program.h"
#include "runtime/run_host.h"
#include "runtime/run_time_error.h"
#include "runtime/termination.h"
#include "tests/support/expected_dialogue.h"
#include "tests/support/fake_printer.h"
#include "tests/support/recording_sink.h"
#include "tests/support/scripted_keys.h"

namespace canopex::program {
namespace {

using testing_support::FakePrinter;

// The exit code starts at -1 so that an outcome never filled in cannot pass for a run that ended
// with 0.
struct InProcessOutcome {
  int exitCode = -1;
  std::string standardOutput;
};

// The end of the run on the console and the printer, without the pause.
class ConsoleHost : public runtime::RunHost {
 public:
  ConsoleHost(console::Console& console, printer::PrinterWriter& printer)
      : console_(console), printer_(printer) {}
  void writeDirect(std::string_view bytes) override { console_.writeDirect(bytes); }
  void pauseBriefly() override { console_.flush(); }
  void discardTypeAhead() override { console_.discardTypeAhead(); }
  // What is still buffered is flushed first, so the output is out before the run blocks on a key.
  void waitForDirectKey() override {
    console_.flush();
    console_.readDirectKey();
  }
  void closeDevices() override { printer_.close(); }
  void handBack() override {
    console_.handBack();
    console_.flush();
  }

 private:
  // Both are borrowed: the console and the printer must outlive the host.
  console::Console& console_;
  printer::PrinterWriter& printer_;
};

// Diameter 60, 8 gores, spacing 5, and a key for the fallback's wait: the
// program over both standard streams redirected and the given printer.
InProcessOutcome runWith(FakePrinter& device) {
  testing_support::ScriptedKeys keys;
  keys.type("k7\r60\r8\r5\rk");
  console::MemoryDisplay display;
  testing_support::RecordingSink standardOutput;
  runtime::RunState state;
  // Set before the console is built, because its constructor is given these same stream settings.
  state.streams = {.inputIsConsole = false, .outputIsConsole = false};
  console::Console console(display, keys, standardOutput, state.streams);
  printer::PrinterWriter printer(device);
  printer::WriterSwitch output(console.screenWriter(), printer);
  console::FormattedPrint formatted;
  // The host and the objects after it are declared after the console and printer they work on, so
  // they are destroyed before them.
  ConsoleHost host(console, printer);
  runtime::Termination termination(state, host);
  Program program(console, output, formatted, state, termination);
  InProcessOutcome outcome;
  outcome.exitCode = program.run();
  outcome.standardOutput = standardOutput.written;
  return outcome;
}

TEST(PrinterStage, APrinterFailingAnywhereKeepsWhatItGotAndTheScreenShowsTheWholeReport) {
  FakePrinter working;
  const InProcessOutcome complete = runWith(working);
  // The run with a working printer supplies the reference report and dialogue for the failing
  // runs, so a fault here must end the test.
  ASSERT_EQ(complete.exitCode, 0);
  const std::string report = working.received;
  ASSERT_TRUE(report.starts_with("Parachute diameter:  60 cm\r\n")) << report;
  ASSERT_TRUE(report.ends_with(" x =  47.1 cm,  y =   0.0 cm\r\n")) << report;
  // The search starts at 1 to pass over the heading already matched at position 0.
  EXPECT_EQ(report.find("Parachute", 1), std::string::npos) << "one report only";
  EXPECT_EQ(working.opens, 1);
  EXPECT_EQ(working.finishes, 1);
  EXPECT_EQ(working.closes, 1);
  // With a working printer this is all of standard output. A failing run must show the same text
  // first and then add the notice and the report.
  const std::string dialogue = complete.standardOutput;

  // "Parachute diameter:  60 cm" has 26 characters, so the CR is at index 26. Failing after 26
  // bytes loses the CR, and failing after 27 keeps the CR but loses the LF.
  const std::size_t firstLineEnd = report.find('\r');
  const std::size_t shroudLine = report.find("Shroud");
  struct Case {
    const char* name;
    std::size_t failAt;  // bytes delivered before the failure
    std::uint16_t error;
  };
  // The error differs from case to case, yet the checks below are the same: the fallback must not
  // depend on which of these errors the printer gives. In the point line the cut falls after
  // "25.", nine characters into " x =  25.0".
  const Case cases[] = {
      {"open refused", 0, runtime::error::DeviceUnavailable},
      {"second byte", 1, runtime::error::OutOfPaper},
      {"inside line 3", shroudLine + 20, runtime::error::DeviceTimeout},
      {"the CR of line 1", firstLineEnd, runtime::error::DeviceFault},
      {"the LF after that CR", firstLineEnd + 1, runtime::error::DeviceIoError},
      {"inside a point line", report.find(" x =  25.0") + 9, runtime::error::PermissionDenied},
      {"the very last byte", report.size() - 1, runtime::error::DeviceIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePrinter device;
    // Zero delivered bytes stands for a refused open, which is set up apart from a failure at a
    // byte.
    device.refuseOpen = c.failAt == 0;
    if (c.failAt > 0) device.failAtByte = c.failAt;
    device.failWith = c.error;
    const InProcessOutcome outcome = runWith(device);
    EXPECT_EQ(outcome.exitCode, 0);
    // For a refused open this is the empty string; otherwise it is exactly the bytes before the
    // failure, with no retry or later text added.
    EXPECT_EQ(device.received, report.substr(0, c.failAt));
    EXPECT_EQ(device.opens, 1);
    // A device that never opened must not be closed, while one that failed midway still must be,
    // once.
    EXPECT_EQ(device.closes, c.failAt == 0 ? 0 : 1);
    // The screen gets the report from its first byte, even if the printer lacked only the last
    // one.
    EXPECT_EQ(outcome.standardOutput, dialogue + testing_support::notice +
                                          testing_support::crlf("") +
                                          testing_support::crlf("") + report);
  }
}

// Here each byte arrives and only the finish fails, so the report ends up complete both on the
// printer and on the screen.
TEST(PrinterStage, APrinterThatFailsAtTheEndStatementStillLeadsToTheFallback) {
  FakePrinter working;
  const std::string report = [&] {
    runWith(working);
    return working.received;
  }();
  FakePrinter device;
  device.failFinishWith = runtime::error::DeviceFault;
  const InProcessOutcome outcome = runWith(device);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(device.received, report);
  // The failed finish is not tried again, and the device is still closed once.
  EXPECT_EQ(device.finishes, 1);
  EXPECT_EQ(device.closes, 1);
  // The notice and the report must follow each other directly, but unlike the test above this one
  // does not compare the text before them.
  EXPECT_NE(outcome.standardOutput.find(testing_support::notice + testing_support::crlf("") +
                                        testing_support::crlf("") + report),
            std::string::npos);
}

}  // namespace
}  // namespace canopex::program
