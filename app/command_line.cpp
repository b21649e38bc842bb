/*
 * Turns the program's arguments into one CommandLine that says what to do: run, show a text, or
 * report a usage problem. The scan goes left to right and stops at the first help, version or
 * faulty word, so the earliest such word decides, while a repeated option overwrites the value
 * before it. Nothing is printed here; the caller picks the text by the action.
 */
#include "app/command_line.h"

#include <charconv>

namespace canopex {

namespace {
// Seconds as a whole number, small enough to be counted in milliseconds.
bool parseSeconds(std::string_view text, unsigned& seconds) {
  // In milliseconds this is 2,000,000,000, which still fits a signed 32-bit count (at most
  // 2,147,483,647).
  constexpr unsigned longest = 2'000'000;
  unsigned value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For an unsigned value from_chars takes no sign or leading blank and stops at the first
  // non-digit, so '-5' and ' 5' fail outright and '30s' fails because end falls short of the text.
  // On failure the caller's value is left as it was.
  if (text.empty() || failure != std::errc() || end != text.data() + text.size() || value > longest) {
    return false;
  }
  seconds = value;
  return true;
}
}  // namespace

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
      // The next word is taken whatever it looks like: '--printer --help' names a device called
      // '--help'.
      line.printerDevice = arguments[++i];
      if (line.printerDevice.empty()) return fail("option '--printer' needs a DEVICE");
      line.printerNamed = true;
      continue;
    }
    if (argument.starts_with("--printer=")) {
      line.printerDevice = argument.substr(10);
      if (line.printerDevice.empty()) return fail("option '--printer' needs a DEVICE");
      line.printerNamed = true;
      continue;
    }
    if (argument == "--printer-timeout" || argument.starts_with("--printer-timeout=")) {
      std::string_view value;
      if (argument == "--printer-timeout") {
        if (i + 1 >= arguments.size()) return fail("option '--printer-timeout' needs SECONDS");
        value = arguments[++i];
      } else {
        // 18 is the length of '--printer-timeout='; with nothing after it the value is empty,
        // which parseSeconds refuses.
        value = argument.substr(18);
      }
      if (!parseSeconds(value, line.printerTimeoutSeconds)) {
        return fail("option '--printer-timeout' needs SECONDS as a whole number, not '" +
                    std::string(value) + "'");
      }
      continue;
    }
    if (argument.starts_with("-")) return fail("unknown option '" + std::string(argument) + "'");
    return fail("unexpected argument '" + std::string(argument) + "'");
  }
  // Checked once after the scan, so only the last device given counts. The search starts past the
  // bar: '| ' finds nothing and is refused, '|lp' finds the 'l'.
  if (line.printerDevice.find_first_not_of(" \t", 1) == std::string::npos &&
      line.printerDevice.starts_with('|')) {
    return fail("option '--printer' needs a COMMAND after '|'");
  }
  return line;
}

// Ends in a newline because main prints its 'Try' hint directly after it.
std::string usageText() { return "Usage: canopex [--printer DEVICE] [--printer-timeout SECONDS]\n"; }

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
         "                    a pipe, a terminal, a file (appended to), or '|COMMAND'\n"
         "                    for a spooler command run by sh: '|lp', '|lp -d QUEUE'\n"
         "  --printer-timeout SECONDS  a printer that takes nothing for so long (30\n"
         "                    by default, 0 for no limit) fails; Ctrl+C ends the wait\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Environment:\n"
         "  NO87=TEXT         use the software 80-bit arithmetic; TEXT, if not blank,\n"
         "                    is shown at start\n";
}

std::string versionText() { return std::string("canopex ") + CANOPEX_VERSION + "\n"; }

}  // namespace canopex
