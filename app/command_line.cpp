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

std::string usageText() { return "Usage: canopex [OPTION]...\n"; }

// Fits the program's own 25-row screen; the manual page has the rest.
std::string helpText() {
  return usageText() +
         "Sizes the parachute for a stuffed toy and prints the pattern of one gore.\n"
         "\n"
         "  --printer DEVICE|FILE|'|COMMAND'  where the report goes (default " +
         std::string(defaultPrinterDevice) +
         "):\n"
         "                       a device, a file to append to, or a spooler command\n"
         "  --printer-timeout SECONDS  give up on a silent printer (default 30, 0: never)\n"
         "  --template FILE      also write a cutting template: .pdf, .svg or .dxf\n"
         "  --paper NAME         a4 letter legal a3 a2 a1 a0, WxH mm (default PAPERSIZE)\n"
         "  --seam MM            template's seam allowance at the sides (default 5)\n"
         "  --hem MM             template's hem allowance at the base (default 10)\n"
         "  --vent CM            vent diameter at the apex (default 0: none)\n"
         "  --overlap MM         overlap of the template's pages (default 10)\n"
         "  --margin MM          blank margin of the template's pages (default 10)\n"
         "  -h, --help           show this help and exit\n"
         "  --version            show the version and exit\n"
         "\n"
         "Keys: Left Right Home End Ctrl+Left Ctrl+Right Ins Del Backspace Esc Ctrl+E\n"
         "  Tab edit an answer; Ctrl+T shows the key labels; Ctrl+C stops the run.\n"
         "Redirected input: CR or LF ends an answer; a failed printer waits for one\n"
         "  more byte: printf 'k100\\r80\\r6\\r7.5\\r\\r' | canopex --printer /dev/full >out\n"
         "Environment: NO87 (software arithmetic), TERM, PAPERSIZE.  See canopex(1).\n";
}

std::string versionText() { return std::string("canopex ") + CANOPEX_VERSION + "\n"; }

}  // namespace canopex
