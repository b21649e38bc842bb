#pragma once
// A whole run of the program inside the test process, with both standard
// streams redirected: keys from a key source, standard output recorded, a
// printer device of the caller's, and an end that returns instead of exiting.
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
  int exitCode = -1;  // -1: the run did not end through its termination
  std::string standardOutput;
};

inline InProcessOutcome runInProcess(KeySource& keys, PrinterDevice& device) {
  struct Exited {
    int code;
  };
  class ReturningProcessEnd : public ProcessEnd {
   protected:
    void end(int code) override { throw Exited{code}; }
  };

  MemoryDisplay display;
  testing_support::RecordingSink standardOutput;
  Console console(display, keys, standardOutput, ConsoleStreams{false, false});
  PrinterChannel printer(device);
  OutputChannel output(console.screenChannel(), printer);
  FormattedPrint formatted;
  RunState state;
  state.inputIsConsole = false;
  state.outputIsConsole = false;
  ConsoleRunHost host(console, printer, nullptr);
  ReturningProcessEnd process;
  Termination termination(state, host, process);
  Program program(console, output, formatted, state, termination);
  InProcessOutcome outcome;
  try {
    program.run();
  } catch (const Exited& exited) {
    outcome.exitCode = exited.code;
  }
  outcome.standardOutput = standardOutput.written;
  return outcome;
}

}  // namespace canopex::testing_support
