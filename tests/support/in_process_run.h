#pragma once
// layer: run
// A whole run of the program inside the test process, through the program's
// own wiring, with both standard streams redirected: keys from a key source,
// standard output recorded, a printer device of the caller's, a screen in
// memory and no terminal.
#include <string>

#include "run/run.h"
#include "console/keys/key_source.h"
#include "console/screen/memory_display.h"
#include "printer/printer_device.h"
#include "tests/support/recording_sink.h"

namespace canopex::testing_support {

struct InProcessOutcome {
  int exitCode = -1;
  std::string standardOutput;
};

inline InProcessOutcome runInProcess(console::KeySource& keys, printer::PrinterDevice& device) {
  console::MemoryDisplay display;
  testing_support::RecordingSink standardOutput;
  InProcessOutcome outcome;
  outcome.exitCode = run::runProgram(run::RunDevices{
      .display = display,
      .keys = keys,
      .standardOutput = standardOutput,
      .printer = device,
      .streams = {.inputIsConsole = false, .outputIsConsole = false},
  });
  outcome.standardOutput = standardOutput.written;
  return outcome;
}

}  // namespace canopex::testing_support
