#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace canopex {

namespace {

// A length for the template: a plain decimal number from 0 up to a limit.
std::optional<double> lengthIn(std::string_view text, double limit) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  if (value < 0 || value > limit) return std::nullopt;
  return value;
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
      line.printerDevice = arguments[++i];
      if (line.printerDevice.empty()) return fail("option '--printer' needs a DEVICE");
      continue;
    }
    if (argument.starts_with("--printer=")) {
      line.printerDevice = argument.substr(10);
      if (line.printerDevice.empty()) return fail("option '--printer' needs a DEVICE");
      continue;
    }
    // The template's options, each with its value after it or after "=".
    for (const std::string_view option :
         {"--template", "--paper", "--seam", "--hem", "--vent", "--overlap", "--margin"}) {
      if (argument == option && i + 1 >= arguments.size()) {
        return fail("option '" + std::string(option) + "' needs a value");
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
    const auto length = [&](std::string_view option, std::string_view unit, double limit,
                            double& into) {
      if (const auto parsed = lengthIn(value, limit)) {
        into = *parsed;
        return true;
      }
      line.action = CommandLine::Action::UsageError;
      line.problem = "option '" + std::string(option) + "' needs a length in " +
                     std::string(unit) + " from 0 to " + std::to_string(static_cast<int>(limit)) +
                     ", not '" + std::string(value) + "'";
      return false;
    };
    if (valueFor("--template")) {
      if (!formatForFile(value)) {
        return fail("option '--template' needs a FILE ending in " + knownTemplateExtensions() +
                    ", not '" + std::string(value) + "'");
      }
      line.templateFile = value;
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
      if (!length("--seam", "mm", 100, options.allowances.seamMm)) return line;
      continue;
    }
    if (valueFor("--hem")) {
      if (!length("--hem", "mm", 100, options.allowances.hemMm)) return line;
      continue;
    }
    if (valueFor("--vent")) {
      if (!length("--vent", "cm", 100000, options.ventCm)) return line;
      continue;
    }
    if (valueFor("--overlap")) {
      if (!length("--overlap", "mm", 100, line.templatePage.overlapMm)) return line;
      continue;
    }
    if (valueFor("--margin")) {
      if (!length("--margin", "mm", 100, line.templatePage.marginMm)) return line;
      continue;
    }
    if (argument.starts_with("-")) return fail("unknown option '" + std::string(argument) + "'");
    return fail("unexpected argument '" + std::string(argument) + "'");
  }
  return line;
}

std::string usageText() {
  return "Usage: canopex [--printer DEVICE] [--template FILE [--paper NAME] [--seam MM]\n"
         "               [--hem MM] [--vent CM] [--overlap MM] [--margin MM]]\n";
}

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
         "  --template FILE   after the report, a full-size template of one gore:\n"
         "                    FILE.pdf tiled on pages, FILE.svg or FILE.dxf\n"
         "  --paper NAME      a4, letter, legal, a3-a0 or WxH in mm (default: the\n"
         "                    system's, PAPERSIZE or /etc/papersize, else a4)\n"
         "  --seam MM, --hem MM, --vent CM   allowances at the sides (5), at the base\n"
         "                    (10), and the vent hole's diameter (0: none)\n"
         "  --overlap MM, --margin MM        between pages (10), printer margin (10)\n"
         "  --help            show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Environment:\n"
         "  NO87=TEXT         use the software 80-bit arithmetic; TEXT, if not blank,\n"
         "                    is shown at start\n";
}

std::string versionText() { return std::string("canopex ") + CANOPEX_VERSION + "\n"; }

}  // namespace canopex
