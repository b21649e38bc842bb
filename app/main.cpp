// The program's entry: the command line, the start-up checks, then the devices
// of the run (the terminal, or the redirected streams and a screen in memory,
// and the printer) handed to the run, whose exit code is ours.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "console/memory_display.h"
#include "system/fd_byte_sink.h"
#include "system/system_printer.h"
#include "system/redirected_key_source.h"
#include "system/startup.h"
#include "system/terminal/terminal.h"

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

  // The checks find out, among other things, whether the streams are the console.
  RunState startup;
  runStartupChecks(startup, environ);
  const StandardStreams& streams = startup.streams;

  std::unique_ptr<Terminal> terminal =
      Terminal::open(streams.inputIsConsole, streams.outputIsConsole);
  MemoryDisplay memoryDisplay;
  RedirectedKeySource redirectedKeys(streams.inputDescriptor);
  FdByteSink standardOutput(streams.outputDescriptor);
  const std::unique_ptr<SystemPrinter> printerDevice = makeSystemPrinter({
      .name = commandLine.printerDevice,
      .named = commandLine.printerNamed,
      .limits = {.timeout = std::chrono::seconds(commandLine.printerTimeoutSeconds),
                 .breakWatch = (streams.inputIsConsole && terminal) ? terminal->breakWatch() : nullptr},
  });

  RunDevices devices{
      .display = terminal ? terminal->display() : memoryDisplay,
      .keys = (streams.inputIsConsole && terminal) ? terminal->keys() : redirectedKeys,
      .standardOutput = standardOutput,
      .printer = *printerDevice,
      .streams = streams,
  };
  if (terminal) {
    devices.takeOverTerminal = [&] { terminal->takeOver(); };
    devices.handBackTerminal = [&] { terminal->handBack(); };
  }
  const int exitCode = runProgram(devices);
  // A spooler command's own words, now that the console is handed back.
  const std::string printerMessages = printerDevice->messages();
  std::fwrite(printerMessages.data(), 1, printerMessages.size(), stderr);
  return exitCode;
}
