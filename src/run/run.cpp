#include "run/run.h"

#include "console/print/formatted_print.h"
#include "console/standard_stream_lost.h"
#include "printer/printer_writer.h"
#include "printer/writer_switch.h"
#include "program/program.h"
#include "runtime/termination.h"
#include "run/console_run_host.h"

namespace canopex::run {

int runProgram(const RunDevices& devices) {
  RunRecord ignored;
  return runProgram(devices, ignored);
}

int runProgram(const RunDevices& devices, RunRecord& record) {
  runtime::RunState state;
  state.streams = devices.streams;

  console::Console console(devices.display, devices.keys, devices.standardOutput, devices.streams);
  if (devices.inputWaits) console.tellInputWaits(devices.inputWaits);
  printer::PrinterWriter printer(devices.printer);
  printer::WriterSwitch output(console.screenWriter(), printer);
  console::FormattedPrint formatted;
  ConsoleRunHost host(console, printer, devices.handBackTerminal, devices.pause);
  runtime::Termination termination(state, host);
  if (devices.takeOverTerminal) devices.takeOverTerminal();
  program::Program program(console, output, formatted, state, termination);
  int exitCode = 0;
  try {
    if (!devices.echo.empty()) {
      // Console text like any other: glyphs on the screen, bytes when redirected.
      console.writeText(devices.echo);
      console.endLine();
      console.flush();
    }
    exitCode = program.run();
  } catch (const console::StandardStreamLost&) {
    // A redirected stream failed: the run ends where it stood, its devices
    // closed and the terminal handed back; main says why.
    exitCode = termination.terminateProgram();
  }
  record = {program.data(), program.reportCompleted()};
  return exitCode;
}

}  // namespace canopex::run
