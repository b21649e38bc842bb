// The program's entry: the command line, the start-up checks, then the devices
// of the run (the terminal, or the redirected streams and a screen in memory,
// and the printer) handed to the run, whose exit code is ours.
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/extended.h"
#include "console/screen/memory_display.h"
#include "native/command_line_answer.h"
#include "run/command_line.h"
#include "run/run.h"
#include "run/template_after_run.h"
#include "system/brief_pause.h"
#include "system/file_identity.h"
#include "system/fd_byte_sink.h"
#include "system/redirected_key_source.h"
#include "system/standard_descriptors.h"
#include "system/startup.h"
#include "system/system_paper.h"
#include "system/system_printer.h"
#include "system/terminal/terminal.h"
#include "system/whole_file.h"
#include "template/pdf/drawing_caches.h"

extern char** environ;

int main(int argc, char** argv) {
  using namespace canopex;
  if (!system::openClosedStandardDescriptors()) {
    std::fprintf(stderr, "canopex: cannot open /dev/null for a closed standard stream: %s\n",
                 std::strerror(errno));
    return 1;
  }
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const run::CommandLine commandLine = run::parseCommandLine(arguments);
  if (const int answered = native::answerCommandLine(commandLine); answered >= 0) return answered;
  // Two names of one file (a link, "..") that the run would write.
  if (std::string clash = run::clashingFiles(run::writtenFiles(commandLine), system::namesOneFile);
      !clash.empty()) {
    run::CommandLine refused = commandLine;
    refused.action = run::CommandLine::Action::UsageError;
    refused.problem = std::move(clash);
    return native::answerCommandLine(refused);
  }
  // The template's paper is settled before the run, so that a bad one stops it.
  const run::TemplateSystem templateSystem{.paper = system::systemPaper,
                                           .writeFile = system::writeWholeFile};
  templates::PaperSize templatePaper;
  if (const auto refused =
          run::settleTemplatePaper(commandLine, templateSystem, templatePaper, stderr)) {
    return *refused;
  }

  // A printer pipe whose reader has gone, and a file grown past the size limit
  // (EFBIG), are printer errors, not the end of us; for the template the limit
  // is an ordinary write error too.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);

  // The checks find out, among other things, whether the streams are the console.
  runtime::RunState startup;
  const system::SoftwareArithmeticRequest arithmeticRequest =
      system::runStartupChecks(startup, environ);
  // The arithmetic of the whole process, from its start settings.
  arithmetic::selectArithmetic(arithmeticRequest.requested ? arithmetic::ArithmeticKind::Software
                                                           : arithmetic::ArithmeticKind::Hardware);
  arithmetic::resetFloatingPoint();
  const std::string& echo = arithmeticRequest.echo;
  const runtime::StandardStreams& streams = startup.streams;

  // With both streams redirected the screen stays in memory: nothing is drawn
  // on the controlling terminal, and TERM plays no part.
  std::unique_ptr<system::Terminal> terminal;
  if (streams.inputIsConsole || streams.outputIsConsole) {
    // The terminal's character set is the locale's, from the environment.
    std::setlocale(LC_CTYPE, "");
    try {
      terminal = system::Terminal::open(streams.inputIsConsole, streams.outputIsConsole,
                                        std::getenv("TERM"));
    } catch (const system::TerminalUnusable& unusable) {
      std::fprintf(stderr, "canopex: %s\n", unusable.what());
      return 2;
    }
    // An exit from anywhere gives the terminal back as found.
    if (terminal) std::atexit(system::Terminal::handBackActive);
  }
  const bool keysFromTerminal = streams.inputIsConsole && terminal;
  console::MemoryDisplay memoryDisplay;
  system::RedirectedKeySource redirectedKeys(streams.inputDescriptor);
  system::FdByteSink standardOutput(streams.outputDescriptor);
  const std::unique_ptr<system::SystemPrinter> printerDevice = system::makeSystemPrinter({
      .name = commandLine.printerDevice,
      .named = commandLine.printerNamed,
      .limits = {.timeout = std::chrono::seconds(commandLine.printerTimeoutSeconds),
                 .breakWatch = keysFromTerminal ? terminal->breakWatch() : nullptr},
      .drainScreen = terminal ? std::function<void()>([&terminal] { terminal->drainScreen(); })
                              : std::function<void()>(),
  });

  run::RunDevices devices{
      .display = terminal ? terminal->display() : memoryDisplay,
      .keys = keysFromTerminal ? terminal->keys() : redirectedKeys,
      .standardOutput = standardOutput,
      .printer = *printerDevice,
      .streams = streams,
      .echo = echo,
      .pause = system::pauseBriefly,
  };
  if (terminal) {
    devices.takeOverTerminal = [&] { terminal->takeOver(); };
    devices.handBackTerminal = [&] { terminal->handBack(); };
  }
  run::RunRecord record;
  const int exitCode = run::runProgram(devices, record);
  // A spooler command's own words, now that the console is handed back.
  const std::string printerMessages = printerDevice->messages();
  std::fwrite(printerMessages.data(), 1, printerMessages.size(), stderr);
  // A standard stream that failed ended the run; a reader of standard output
  // that went away needs no word.
  if (const int lost = redirectedKeys.failure()) {
    std::fprintf(stderr, "canopex: cannot read standard input: %s\n", std::strerror(lost));
    return 1;
  }
  if (const int lost = standardOutput.failure()) {
    if (lost != EPIPE) std::fprintf(stderr, "canopex: cannot write standard output: %s\n", std::strerror(lost));
    return 1;
  }
  if (commandLine.templateFiles.empty()) return exitCode;
  const int templateCode =
      run::writeTemplateAfterRun(commandLine, templateSystem, templatePaper, record, stderr);
  // The template was the last to draw: the drawing libraries' caches go now.
  templates::releaseDrawingCaches();
  return templateCode != 0 ? templateCode : exitCode;
}
