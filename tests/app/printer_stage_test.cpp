// Whole runs with a printer that fails at a chosen byte: whatever it received
// stays as it was, cut short where it failed, nothing follows, and the screen
// shows the notice and the whole report.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "printer/printer_device.h"
#include "runtime/run_time_error.h"
#include "tests/support/expected_dialogue.h"
#include "tests/support/fake_printer.h"
#include "tests/support/in_process_run.h"
#include "tests/support/scripted_keys.h"

namespace canopex {
namespace {

using testing_support::FakePrinter;
using testing_support::InProcessOutcome;

// Diameter 60, 8 gores, spacing 5, and a key for the fallback's wait.
InProcessOutcome runWith(FakePrinter& device) {
  // The same keystrokes drive working and failing printers, so two runs differ only in what the
  // device does.
  testing_support::ScriptedKeys keys;
  keys.type("k7\r60\r8\r5\rk");
  return testing_support::runInProcess(keys, device);
}

// The run with a working printer supplies both yardsticks: the report bytes, and the screen text
// that precedes the notice when a later run fails. Each failing run must reproduce them exactly.
TEST(PrinterStage, APrinterFailingAnywhereKeepsWhatItGotAndTheScreenShowsTheWholeReport) {
  FakePrinter working;
  const InProcessOutcome complete = runWith(working);
  ASSERT_EQ(complete.exitCode, 0);
  const std::string report = working.received;
  ASSERT_TRUE(report.starts_with("Parachute diameter:  60 cm\r\n")) << report;
  ASSERT_TRUE(report.ends_with(" x =  47.1 cm,  y =   0.0 cm\r\n")) << report;
  // The report begins with "Parachute" at offset 0, so a search from offset 1 can only hit the
  // start of a second report.
  EXPECT_EQ(report.find("Parachute", 1), std::string::npos) << "one report only";
  EXPECT_EQ(working.opens, 1);
  EXPECT_EQ(working.finishes, 1);
  EXPECT_EQ(working.closes, 1);
  const std::string dialogue = complete.standardOutput;

  // The failure offsets are taken from the report itself. The first line has 26 characters before
  // its CR, so firstLineEnd is 26: failing there delivers the text without the CR, and failing at
  // 27 delivers the CR without its LF.
  const std::size_t firstLineEnd = report.find('\r');
  const std::size_t shroudLine = report.find("Shroud");
  struct Case {
    const char* name;
    // This is also the zero-based index of the byte that fails; 0 stands for a refused open.
    std::size_t failAt;  // bytes delivered before the failure
    std::uint16_t error;
  };
  const Case cases[] = {
      {"open refused", 0, error::DeviceUnavailable},
      {"second byte", 1, error::OutOfPaper},
      {"inside line 3", shroudLine + 20, error::DeviceTimeout},
      {"the CR of line 1", firstLineEnd, error::DeviceFault},
      {"the LF after that CR", firstLineEnd + 1, error::DeviceIoError},
      {"inside a point line", report.find(" x =  25.0") + 9, error::PermissionDenied},
      {"the very last byte", report.size() - 1, error::DeviceIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePrinter device;
    // Either the open is refused or a byte fails, not both, so failAtByte stays unset in the first
    // case.
    device.refuseOpen = c.failAt == 0;
    if (c.failAt > 0) device.failAtByte = c.failAt;
    device.failWith = c.error;
    const InProcessOutcome outcome = runWith(device);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(device.received, report.substr(0, c.failAt));
    EXPECT_EQ(device.opens, 1);
    // A refused open leaves nothing to close. Once opened, the device must be closed exactly once
    // even though a write failed.
    EXPECT_EQ(device.closes, c.failAt == 0 ? 0 : 1);
    // The screen gets the report from its first line, not from the byte where the printer stopped.
    EXPECT_EQ(outcome.standardOutput, dialogue + testing_support::notice +
                                          testing_support::crlf("") +
                                          testing_support::crlf("") + report);
  }
}

// Here every byte has been delivered when the failure comes, yet the whole report must still
// appear on the screen after the notice.
TEST(PrinterStage, APrinterThatFailsAtTheEndStatementStillLeadsToTheFallback) {
  FakePrinter working;
  const std::string report = [&] {
    runWith(working);
    return working.received;
  }();
  FakePrinter device;
  device.failFinishWith = error::DeviceFault;
  const InProcessOutcome outcome = runWith(device);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(device.received, report);
  EXPECT_EQ(device.finishes, 1);
  EXPECT_EQ(device.closes, 1);
  EXPECT_NE(outcome.standardOutput.find(testing_support::notice + testing_support::crlf("") +
                                        testing_support::crlf("") + report),
            std::string::npos);
}

}  // namespace
}  // namespace canopex
