/*
 * Builds a CommandLine from the arguments in one pass from left to right, then finishes it with
 * the steps that need the whole list. The pass stores most values at once but only collects the
 * lengths that depend on --units, because that option may come after them. Afterwards the inch
 * defaults go in, the collected lengths overwrite them, and the checks across options run:
 * template options without a template, an empty printer command, two outputs with one path. The
 * first error found ends the parse, with its text in problem. The helpers that list and compare
 * output files work on path text alone.
 */
#include "run/command_line.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "template/fabric_layout_files.h"

namespace canopex::run {

namespace {

// The least margin and overlap of a template's pages.
constexpr double minimumPageEdgeMm = 5;

// A length for the template: a plain decimal number from a least value up to
// a limit.
std::optional<double> lengthIn(std::string_view text, double least, double limit) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "5mm" parses as 5 and only the end
  // test rejects it. It also accepts "inf" and "nan", which isfinite turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  if (value < least || value > limit) return std::nullopt;
  return value;
}

// Seconds as a whole number, small enough to be counted in milliseconds.
bool parseSeconds(std::string_view text, unsigned& seconds) {
  // 2,000,000 seconds are 2,000,000,000 milliseconds, which still fit in a signed 32-bit integer
  // (at most 2,147,483,647).
  constexpr unsigned longest = 2'000'000;
  unsigned value = 0;
  // For an unsigned type from_chars takes no minus sign, so "-5" fails here instead of wrapping
  // round to a huge number.
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || failure != std::errc() || end != text.data() + text.size() || value > longest) {
    return false;
  }
  // Stored only after every test has passed, so a rejected text leaves the caller's value as it
  // was.
  seconds = value;
  return true;
}
// Inches as a maker writes them: "0.375", "3/8", "1 1/2" or "1-1/2".
std::optional<double> inchesIn(std::string_view text) {
  // Reads one unsigned part. Blanks are not skipped, so "1  1/2" with two blanks fails at its
  // second part.
  const auto number = [](std::string_view digits) -> std::optional<double> {
    double value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value) || value < 0) {
      return std::nullopt;
    }
    return value;
  };
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return number(text);
  const std::size_t gap = text.find_first_of(" -");
  double whole = 0;
  std::string_view fraction = text;
  // Only a blank or hyphen before the slash parts the whole number from the fraction: "1-1/2"
  // gives whole 1 and fraction "1/2", so 1.5. In "-1/2" the whole part is empty, which number
  // refuses, so a negative length can't get through.
  if (gap != std::string_view::npos && gap < slash) {
    const auto w = number(text.substr(0, gap));
    if (!w) return std::nullopt;
    whole = *w;
    fraction = text.substr(gap + 1);
  }
  const std::size_t over = fraction.find('/');
  const auto top = number(fraction.substr(0, over)), bottom = number(fraction.substr(over + 1));
  // A zero denominator is refused before the division. A quotient that is merely too large is left
  // to the limit in readLength.
  if (!top || !bottom || *bottom == 0) return std::nullopt;
  return whole + *top / *bottom;
}

// A length of the template in millimetres or centimetres, or in inches with
// --units in where it follows the units; its least and most in the unit given.
struct Measure {
  const char* option;
  const char* metricUnit;
  double least, limit;          // in that unit
  // Round figures of their own, not conversions of the metric ones: a seam may be 4 inches, which
  // is 101.6 mm, while in millimetres it stops at 100.
  double inchLeast, inchLimit;  // in inches
  double perInch;               // of the metric unit; 0: millimetres in either unit
};

constexpr Measure measures[] = {
    {"--seam", "mm", 0, 100, 0, 4, 25.4},
    {"--hem", "mm", 0, 100, 0, 4, 25.4},
    {"--vent", "cm", 0, 100000, 0, 40000, 2.54},
    {"--fabric-width", "cm", 1, 10000, 1, 4000, 2.54},
    {"--cut-gap", "mm", 0, 100, 0, 4, 25.4},
    {"--line-allowance", "cm", 0, 1000, 0, 400, 2.54},
    // The pages' edges are the printer's, in millimetres.
    {"--overlap", "mm", minimumPageEdgeMm, 100, 0, 0, 0},
    {"--margin", "mm", minimumPageEdgeMm, 100, 0, 0, 0},
};

const Measure& measureOf(std::string_view option) {
  for (const Measure& each : measures) {
    if (option == each.option) return each;
  }
  // An option without a row would be read with the limits and name of --seam, so a new length
  // needs its row in the table, and --seam has to stay first.
  return measures[0];
}

// Reads `value` as the length `m` into `into`, or makes the line a usage error.
bool readLength(CommandLine& line, const Measure& m, std::string_view value, double& into) {
  // Depends on the final value of inches, so a length with a perInch must not be read before the
  // whole command line has been seen.
  const bool inches = line.templateOptions.inches && m.perInch != 0;
  std::optional<double> parsed;
  if (inches) {
    parsed = inchesIn(value);
    // The limits are tested before the conversion because they are in inches, as in the message
    // below. "3/8" passes as 0.375 and is then stored as 9.525 mm.
    if (parsed && (*parsed < m.inchLeast || *parsed > m.inchLimit)) parsed.reset();
    if (parsed) parsed = *parsed * m.perInch;
  } else {
    parsed = lengthIn(value, m.least, m.limit);
  }
  if (parsed) {
    into = *parsed;
    return true;
  }
  line.action = CommandLine::Action::UsageError;
  // Cuts off decimals, so the limits in the table have to be whole numbers for the message to
  // state them correctly.
  const auto figure = [](double v) { return std::to_string(static_cast<int>(v)); };
  line.problem = "option '" + std::string(m.option) + "' needs a length in " +
                 (inches ? std::string("inches") : std::string(m.metricUnit)) + " from " +
                 figure(inches ? m.inchLeast : m.least) + " to " +
                 figure(inches ? m.inchLimit : m.limit) + ", not '" + std::string(value) + "'";
  return false;
}

// Stores one collected length in the field of its option. On failure readLength has already set
// the action and the problem, so the caller only has to return the line.
bool measuredLength(CommandLine& line, const std::string& option, const std::string& text) {
  templates::TemplateOptions& options = line.templateOptions;
  const Measure& m = measureOf(option);
  const auto read = [&](std::string_view value, double& into) {
    return readLength(line, m, value, into);
  };
  if (option == "--seam") {
    // LEFT,RIGHT for a felled seam.
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
      // The left width waits here until the right one has been read too, so a bad right half
      // leaves leftSeamMm alone. "5,8" gives left 5 and seamMm 8; in "5,6,7" the right half is
      // "6,7", which fails.
      double left = 0;
      if (!read(std::string_view(text).substr(0, comma), left) ||
          !read(std::string_view(text).substr(comma + 1), options.allowances.seamMm)) {
        return false;
      }
      options.allowances.leftSeamMm = left;
      return true;
    }
    // A single width replaces an earlier pair: after "--seam 5,8 --seam 6" no separate left width
    // remains and seamMm is 6.
    options.allowances.leftSeamMm.reset();
    return read(text, options.allowances.seamMm);
  }
  if (option == "--hem") return read(text, options.allowances.hemMm);
  if (option == "--vent") return read(text, options.ventCm);
  if (option == "--fabric-width") return read(text, options.fabricWidthCm);
  if (option == "--cut-gap") return read(text, options.cutGapMm);
  // Whatever was not matched above ends here, so a new option needs its own test before this line.
  return read(text, options.lineAllowanceCm);
}
}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  // The first option given that only the template takes.
  std::string templateOnly;
  // The lengths in the units of --units, in the order given.
  std::vector<std::pair<std::string, std::string>> measured;
  // Returns a copy of the line, so callers can write return fail(...). The fields filled in before
  // the error stay in it.
  const auto fail = [&](std::string problem) {
    line.action = CommandLine::Action::UsageError;
    line.problem = std::move(problem);
    return line;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // The end of the options; the program takes no operands after it.
    if (argument == "--") {
      // Even "--" as the last argument goes on to the checks after the loop, so it can't be used
      // to get round them.
      if (i + 1 < arguments.size()) {
        return fail("unexpected argument '" + std::string(arguments[i + 1]) + "'");
      }
      break;
    }
    // Ends the parse at once: later arguments are not looked at and the checks after the loop are
    // skipped. An error in an earlier argument still comes first.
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
      // The next argument is taken whatever it looks like, so "--printer -h" names a device "-h"
      // and does not show the help.
      line.printerDevice = arguments[++i];
      if (line.printerDevice.empty()) return fail("option '--printer' needs a DEVICE");
      line.printerNamed = true;
      continue;
    }
    if (argument.starts_with("--printer=")) {
      // 10 is the length of "--printer="; the 18 further down is that of "--printer-timeout=".
      // Each has to change with its option's name.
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
      // Only the first such option is kept, since the message after the loop names just one.
      if (templateOnly.empty()) templateOnly = argument;
      continue;
    }
    // The template's options, each with its value after it or after "=".
    for (const std::string_view option :
         {"--template", "--paper", "--seam", "--hem", "--vent", "--overlap", "--margin",
          "--fabric-width", "--cut-gap", "--line-allowance", "--units"}) {
      // Has to run before valueFor, which returns false for an option at the end of the list;
      // without this test a final "--seam" would be reported as unknown.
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
    // Matches "--seam 5" and "--seam=5". The first form also moves i on to the value, so that the
    // loop doesn't read it as an option; when nothing matches, i and value keep what they had.
    // "--seams=5" doesn't match, because the character after the name is not "=".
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
    if (valueFor("--template")) {
      // Checked here so that an unusable file name is a usage error before the run starts, not a
      // failure after the report.
      if (!templates::formatForFile(value)) {
        return fail("option '--template' needs a FILE ending in " +
                    templates::knownTemplateExtensions() + ", not '" + std::string(value) + "'");
      }
      line.templateFiles.emplace_back(value);
      continue;
    }
    if (valueFor("--paper")) {
      const auto paper = templates::paperNamed(value);
      if (!paper) {
        return fail("option '--paper' needs " + std::string(templates::paperNames) + ", not '" +
                    std::string(value) + "'");
      }
      line.templatePage.paper = *paper;
      line.paperGiven = true;
      continue;
    }
    templates::TemplateOptions& options = line.templateOptions;
    if (valueFor("--units")) {
      if (value != "mm" && value != "in") {
        return fail("option '--units' needs mm or in, not '" + std::string(value) + "'");
      }
      // The last --units decides for all the collected lengths, including those given before it.
      options.inches = value == "in";
      continue;
    }
    // The lengths that --units gives in inches are read once it is known.
    bool measure = false;
    for (const std::string_view option :
         {"--seam", "--hem", "--vent", "--fabric-width", "--cut-gap", "--line-allowance"}) {
      if (!measure && valueFor(option)) {
        // Kept as text in the order given, so when an option is repeated the later value
        // overwrites the earlier one.
        measured.push_back({std::string(option), std::string(value)});
        measure = true;
      }
    }
    if (measure) continue;
    if (valueFor("--overlap")) {
      // Can be read straight away, as can --margin: their perInch is 0, so --units makes no
      // difference to them.
      if (!readLength(line, measureOf("--overlap"), value, line.templatePage.overlapMm)) return line;
      continue;
    }
    if (valueFor("--margin")) {
      if (!readLength(line, measureOf("--margin"), value, line.templatePage.marginMm)) return line;
      continue;
    }
    if (argument.starts_with("-")) return fail("unknown option '" + std::string(argument) + "'");
    return fail("unexpected argument '" + std::string(argument) + "'");
  }
  // In inches the defaults are a maker's: seam 1/4, hem 3/8, fabric 60,
  // 4 for the knots.
  if (line.templateOptions.inches) {
    // These go in before the collected lengths, so that a given value replaces its default. 1/4
    // becomes 6.35 mm and 60 becomes 152.4 cm. All four texts lie within the limits of their rows,
    // so the result needs no test.
    for (const auto& [option, text] :
         {std::pair{"--seam", "1/4"}, std::pair{"--hem", "3/8"},
          std::pair{"--fabric-width", "60"}, std::pair{"--line-allowance", "4"}}) {
      measuredLength(line, option, text);
    }
  }
  for (const auto& [option, text] : measured) {
    if (!measuredLength(line, option, text)) return line;
  }
  if (!templateOnly.empty() && line.templateFiles.empty()) {
    return fail("option '" + templateOnly + "' is for the template: give --template FILE too");
  }
  // A command of blanks and line ends only is no command.
  if (line.printerDevice.find_first_not_of(" \t\r\n\v\f", 1) == std::string::npos &&
      line.printerDevice.starts_with('|')) {
    return fail("option '--printer' needs a COMMAND after '|'");
  }
  // No file the run writes may be another: the template would replace the
  // printer's reports, or one template another.
  if (std::string clash = clashingFiles(writtenFiles(line), namesOneFileAsWritten);
      !clash.empty()) {
    return fail(std::move(clash));
  }
  return line;
}

// Each entry pairs the path with the wording for an error message. The printer comes first, and a
// template's layout file follows its template directly.
std::vector<WrittenFile> writtenFiles(const std::string& printer,
                                      std::span<const std::string> templates, bool layout) {
  std::vector<WrittenFile> files;
  if (!printer.starts_with('|')) files.push_back({"--printer " + printer, printer});
  for (const std::string& file : templates) {
    files.push_back({"--template " + file, file});
    const templates::TemplateFormat* format = templates::formatForFile(file);
    // Formats that print on pages get no layout file of their own. Listing the others' layout
    // files also catches a second template given under such a name.
    if (layout && format != nullptr && !format->printsOnPages()) {
      const std::string sheet = templates::layoutFileName(file);
      files.push_back({"the layout of --template " + file + " (" + sheet + ")", sheet});
    }
  }
  return files;
}

std::vector<WrittenFile> writtenFiles(const CommandLine& line) {
  return writtenFiles(line.printerDevice, line.templateFiles, line.layoutFile);
}

bool namesOneFileAsWritten(const std::string& one, const std::string& other) {
  // The path's parts without "." and empty ones, and whether it starts at the root.
  const auto parts = [](const std::string& path) {
    std::vector<std::string_view> kept;
    const std::string_view text(path);
    for (std::size_t at = 0; at <= text.size();) {
      // Without a further slash the end is the size of the text, so the next start lies beyond it
      // and the loop stops; an empty path yields no parts.
      const std::size_t end = std::min(text.find('/', at), text.size());
      const std::string_view part = text.substr(at, end - at);
      if (!part.empty() && part != ".") kept.push_back(part);
      at = end + 1;
    }
    return std::pair{path.starts_with('/'), kept};
  };
  return parts(one) == parts(other);
}

std::string clashingFiles(std::span<const WrittenFile> files,
                          const std::function<bool(const std::string&, const std::string&)>& same) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Starts after i, so that no file is compared with itself and each pair is tested once. The
    // first pair found is the one reported.
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (same(files[i].path, files[j].path)) {
        return files[i].named + " and " + files[j].named + " name the same file";
      }
    }
  }
  return {};
}

std::string usageText() { return "Usage: canopex [OPTION]...\n"; }

// Fits the program's own 25-row screen; the manual page has the rest.
std::string helpText() {
  // The printer's default comes from its constant, but the other defaults are typed into the text,
  // such as 30 for the timeout, and have to be changed along with the fields. With the usage line
  // the text takes 24 rows, which leaves one free.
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
         "  --overlap MM, --margin MM  the pages' overlap and blank margin (10 each)\n"
         "  --fabric-width CM    fabric width of the template's layout (default 150)\n"
         "  --cut-gap MM         gap between the pieces on the fabric (default 0)\n"
         "  --units mm|in        template's lengths in mm and cm, or inches (3/8)\n"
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

}  // namespace canopex::run
