#include "app/command_line.h"

namespace canopex {

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  const auto fail = [&](std::string problem) {
    line.action = CommandLine::Action::UsageError;
    line.problem = std::move(problem);
    return line;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::ShowHelp;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::ShowVersion;
      return line;
    }
    if (argument == "--printer") {
      if (i + 1 >= arguments.size()) return fail("option '--printer' needs a DEVICE");
      line.printerDevice = arguments[++i];
      if (line.printerDevice.empty()) return fail("option '--printer' needs a DEVICE");
      continue;
    }
    if (argument.starts_with("--printer=")) {
      line.printerDevice = argument.substr(10);
      if (line.printerDevice.empty()) return fail("option '--printer' needs a DEVICE");
      continue;
    }
    if (argument.starts_with("-")) return fail("unknown option '" + std::string(argument) + "'");
    return fail("unexpected argument '" + std::string(argument) + "'");
  }
  return line;
}

std::string usageText() { return "Usage: canopex [--printer DEVICE]\n"; }

std::string helpText() {
  return usageText() +
         "\n"
         "Computes the cutting pattern of one gore of a toy parachute: type the weight\n"
         "of the toy, then the diameter, the number of gores and the point spacing.\n"
         "The pattern goes to the printer; when the printer fails, to the screen.\n"
         "\n"
         "Options:\n"
         "  --printer DEVICE  the printer to use (default " +
         std::string(defaultPrinterDevice) +
         "): a printer device,\n"
         "                    a pipe to a print spooler, or a terminal\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Environment:\n"
         "  NO87=TEXT         use the software 80-bit arithmetic; TEXT, if not blank,\n"
         "                    is shown at start\n";
}

std::string versionText() { return std::string("canopex ") + CANOPEX_VERSION + "\n"; }

}  // namespace canopex
