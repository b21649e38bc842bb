#include "run/command_line.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>

namespace canopex {

namespace {

// The least margin and overlap of a template's pages.
constexpr double minimumPageEdgeMm = 5;

// A length for the template: a plain decimal number from a least value up to
// a limit.
std::optional<double> lengthIn(std::string_view text, double least, double limit) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  if (value < least || value > limit) return std::nullopt;
  return value;
}

// Seconds as a whole number, small enough to be counted in milliseconds.
bool parseSeconds(std::string_view text, unsigned& seconds) {
  constexpr unsigned longest = 2'000'000;
  unsigned value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || failure != std::errc() || end != text.data() + text.size() || value > longest) {
    return false;
  }
  seconds = value;
  return true;
}
// Two names of one file as far as their text tells: "g.svg" and "./g.svg".
bool samePath(std::string_view one, std::string_view other) {
  return std::filesystem::path(one).lexically_normal() ==
         std::filesystem::path(other).lexically_normal();
}
}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  // The first option given that only the template takes.
  std::string templateOnly;
  const auto fail = [&](std::string problem) {
    line.action = CommandLine::Action::UsageError;
    line.problem = std::move(problem);
    return line;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // The end of the options; the program takes no operands after it.
    if (argument == "--") {
      if (i + 1 < arguments.size()) {
        return fail("unexpected argument '" + std::string(arguments[i + 1]) + "'");
      }
      break;
    }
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
        value = argument.substr(18);
      }
      if (!parseSeconds(value, line.printerTimeoutSeconds)) {
        return fail("option '--printer-timeout' needs SECONDS as a whole number, not '" +
                    std::string(value) + "'");
      }
      continue;
    }
    if (argument == "--layout") {
      line.layoutFile = true;
      if (templateOnly.empty()) templateOnly = argument;
      continue;
    }
    // The template's options, each with its value after it or after "=".
    for (const std::string_view option :
         {"--template", "--paper", "--seam", "--hem", "--vent", "--overlap", "--margin",
          "--fabric-width", "--cut-gap", "--line-allowance"}) {
      if (argument == option && i + 1 >= arguments.size()) {
        return fail("option '" + std::string(option) + "' needs a value");
      }
      if (option != "--template" && templateOnly.empty() &&
          (argument == option ||
           (argument.starts_with(option) && argument.size() > option.size() &&
            argument[option.size()] == '='))) {
        templateOnly = option;
      }
    }
    std::string_view value;
    const auto valueFor = [&](std::string_view option) {
      if (argument == option && i + 1 < arguments.size()) {
        value = arguments[++i];
        return true;
      }
      if (argument.size() > option.size() && argument.starts_with(option) &&
          argument[option.size()] == '=') {
        value = argument.substr(option.size() + 1);
        return true;
      }
      return false;
    };
    const auto length = [&](std::string_view option, std::string_view unit, double least,
                            double limit, double& into) {
      if (const auto parsed = lengthIn(value, least, limit)) {
        into = *parsed;
        return true;
      }
      line.action = CommandLine::Action::UsageError;
      line.problem = "option '" + std::string(option) + "' needs a length in " +
                     std::string(unit) + " from " + std::to_string(static_cast<int>(least)) +
                     " to " + std::to_string(static_cast<int>(limit)) + ", not '" +
                     std::string(value) + "'";
      return false;
    };
    if (valueFor("--template")) {
      if (!formatForFile(value)) {
        return fail("option '--template' needs a FILE ending in " + knownTemplateExtensions() +
                    ", not '" + std::string(value) + "'");
      }
      for (const std::string& earlier : line.templateFiles) {
        if (samePath(earlier, value)) {
          return fail("option '--template' names '" + std::string(value) + "' twice");
        }
      }
      line.templateFiles.emplace_back(value);
      continue;
    }
    if (valueFor("--paper")) {
      const auto paper = paperNamed(value);
      if (!paper) {
        return fail("option '--paper' needs " + std::string(paperNames) + ", not '" +
                    std::string(value) + "'");
      }
      line.templatePage.paper = *paper;
      line.paperGiven = true;
      continue;
    }
    TemplateOptions& options = line.templateOptions;
    if (valueFor("--seam")) {
      // LEFT,RIGHT for a felled seam.
      const std::size_t comma = value.find(',');
      if (comma != std::string_view::npos) {
        const std::string_view both = value;
        double left = 0;
        value = both.substr(0, comma);
        if (!length("--seam", "mm", 0, 100, left)) return line;
        value = both.substr(comma + 1);
        if (!length("--seam", "mm", 0, 100, options.allowances.seamMm)) return line;
        options.allowances.leftSeamMm = left;
        continue;
      }
      if (!length("--seam", "mm", 0, 100, options.allowances.seamMm)) return line;
      options.allowances.leftSeamMm.reset();
      continue;
    }
    if (valueFor("--hem")) {
      if (!length("--hem", "mm", 0, 100, options.allowances.hemMm)) return line;
      continue;
    }
    if (valueFor("--vent")) {
      if (!length("--vent", "cm", 0, 100000, options.ventCm)) return line;
      continue;
    }
    if (valueFor("--overlap")) {
      if (!length("--overlap", "mm", minimumPageEdgeMm, 100, line.templatePage.overlapMm)) return line;
      continue;
    }
    if (valueFor("--margin")) {
      if (!length("--margin", "mm", minimumPageEdgeMm, 100, line.templatePage.marginMm)) return line;
      continue;
    }
    if (valueFor("--fabric-width")) {
      if (!length("--fabric-width", "cm", 1, 10000, options.fabricWidthCm)) return line;
      continue;
    }
    if (valueFor("--cut-gap")) {
      if (!length("--cut-gap", "mm", 0, 100, options.cutGapMm)) return line;
      continue;
    }
    if (valueFor("--line-allowance")) {
      if (!length("--line-allowance", "cm", 0, 1000, options.lineAllowanceCm)) return line;
      continue;
    }
    if (argument.starts_with("-")) return fail("unknown option '" + std::string(argument) + "'");
    return fail("unexpected argument '" + std::string(argument) + "'");
  }
  if (!templateOnly.empty() && line.templateFiles.empty()) {
    return fail("option '" + templateOnly + "' is for the template: give --template FILE too");
  }
  // A command of blanks and line ends only is no command.
  if (line.printerDevice.find_first_not_of(" \t\r\n\v\f", 1) == std::string::npos &&
      line.printerDevice.starts_with('|')) {
    return fail("option '--printer' needs a COMMAND after '|'");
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
         "  --seam MM[,MM]       template's seam allowance at the sides, or LEFT,RIGHT (5)\n"
         "  --hem MM             template's hem allowance at the base (default 10)\n"
         "  --vent CM            vent diameter at the apex (default 0: none)\n"
         "  --overlap MM         overlap of the template's pages (default 10)\n"
         "  --margin MM          blank margin of the template's pages (default 10)\n"
         "  --fabric-width CM    fabric width of the template's layout (default 150)\n"
         "  --cut-gap MM         gap between the pieces on the fabric (default 0)\n"
         "  --line-allowance CM  shroud lines' allowance for the knots (default 10)\n"
         "  --layout             with .svg/.dxf, also write the layout as NAME-layout\n"
         "  -h, --help, --version  show this help or the version and exit\n"
         "\n"
         "Keys: Left Right Home End Ctrl+Left Ctrl+Right Ins Del Backspace Esc Ctrl+E\n"
         "  Tab edit an answer; Ctrl+T shows the key labels; Ctrl+C stops the run.\n"
         "Redirected input: CR or LF ends an answer; a failed printer waits for one\n"
         "  more byte: printf 'k100\\r80\\r6\\r7.5\\r\\r' | canopex --printer /dev/full >out\n"
         "Environment: NO87 (software arithmetic), TERM, PAPERSIZE.  See canopex(1).\n";
}

std::string versionText() { return std::string("canopex ") + CANOPEX_VERSION + "\n"; }

}  // namespace canopex
