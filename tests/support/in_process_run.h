#pragma once
// A whole run of the program inside the test process, with both standard
// streams redirected: keys from a key source, standard output recorded, a
// printer device of the caller's.
#include <string>

#include "console/console.h"
#include "console/formatted_print.h"
#include "console/memory_display.h"
#include "printer/output_channel.h"
#include "printer/printer_channel.h"
#include "printer/printer_device.h"
#include "system/console_run_host.h"
#include "program/program.h"
#include "runtime/termination.h"
#include "tests/support/recording_sink.h"

namespace canopex::testing_support {

struct InProcessOutcome {
  int exitCode = -1;
  std::string standardOutput;
};

inline InProcessOutcome runInProcess(KeySource& keys, PrinterDevice& device) {
  MemoryDisplay display;
  testing::RecordingSink standardOutput;
  Console console(display, keys, standardOutput, ConsoleStreams{false, false});
  PrinterChannel printer(device);
  OutputChannel output(console.screenChannel(), printer);
  FormattedPrint formatted;
  RunState state;
  state.inputIsConsole = false;
  state.outputIsConsole = false;
  ConsoleRunHost host(console, printer, nullptr);
  Termination termination(state, host);
  Program program(console, output, formatted, state, termination);
  InProcessOutcome outcome;
  outcome.exitCode = program.run();
  outcome.standardOutput = standardOutput.written;
  return outcome;
}

}  // namespace canopex::testing_support
