// The program's entry: the command line, the start-up checks, the console on the
// terminal (or in memory, or on redirected streams), the printer, then the run.
#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "system/fd_byte_sink.h"
#include "console/formatted_print.h"
#include "console/memory_display.h"
#include "printer/output_channel.h"
#include "system/posix_printer_device.h"
#include "printer/printer_channel.h"
#include "system/redirected_key_source.h"
#include "system/terminal/terminal.h"
#include "app/command_line.h"
#include "system/console_run_host.h"
#include "program/program.h"
#include "runtime/process_end.h"
#include "system/startup.h"

extern char** environ;

namespace {

int answerCommandLine(const canopex::CommandLine& line) {
  using Action = canopex::CommandLine::Action;
  switch (line.action) {
    case Action::ShowHelp:
      std::fputs(canopex::helpText().c_str(), stdout);
      return 0;
    case Action::ShowVersion:
      std::fputs(canopex::versionText().c_str(), stdout);
      return 0;
    case Action::UsageError:
      std::fprintf(stderr, "canopex: %s\n%sTry 'canopex --help' for more information.\n",
                   line.problem.c_str(), canopex::usageText().c_str());
      return 2;
    case Action::Run:
      break;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace canopex;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine commandLine = parseCommandLine(arguments);
  if (const int answered = answerCommandLine(commandLine); answered >= 0) return answered;

  // A printer pipe whose reader has gone is a printer error, not the end of us.
  ::signal(SIGPIPE, SIG_IGN);

  RunState state;
  runStartupChecks(state, environ);

  const StandardStreams& streams = state.streams;
  std::unique_ptr<Terminal> terminal =
      Terminal::open(streams.inputIsConsole, streams.outputIsConsole);
  MemoryDisplay memoryDisplay;
  Display& display = terminal ? terminal->display() : memoryDisplay;
  RedirectedKeySource redirectedKeys(streams.inputDescriptor);
  KeySource& keys = (streams.inputIsConsole && terminal) ? terminal->keys() : redirectedKeys;
  FdByteSink standardOutput(streams.outputDescriptor);
  Console console(display, keys, standardOutput, streams);

  PosixPrinterDevice printerDevice(commandLine.printerDevice);
  PrinterChannel printer(printerDevice);
  OutputChannel output(console.screenChannel(), printer);
  FormattedPrint formatted;

  ConsoleRunHost host(console, printer, [&] {
    if (terminal) terminal->handBack();
  });
  Termination termination(state, host, systemProcessEnd());
  if (terminal) terminal->takeOver();

  Program program(console, output, formatted, state, termination);
  program.run();
}
