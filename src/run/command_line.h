#pragma once
// The program's command line: no arguments runs it; --printer DEVICE names the
// printer; --printer-timeout SECONDS limits how long it may take no byte;
// --template FILE asks for a cutting template after the report (each one given,
// in its own format), shaped by
// --paper, --seam, --hem, --vent, --overlap, --margin, --fabric-width,
// --cut-gap, --line-allowance and --layout, which need --template; --help and --version
// answer and end; anything else is a usage error.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "template/template_format.h"

namespace canopex {

inline constexpr char defaultPrinterDevice[] = "/dev/lp0";

struct CommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, UsageError };
  Action action = Action::Run;
  std::string printerDevice = defaultPrinterDevice;
  bool printerNamed = false;  // --printer was given
  unsigned printerTimeoutSeconds = 30;  // 0: no limit
  std::string problem;  // for a usage error: what was wrong
  // The cutting templates written after the report, in the order given: none
  // without --template, no path twice.
  std::vector<std::string> templateFiles;
  TemplateOptions templateOptions;
  PageSetup templatePage;   // its paper only when --paper names one
  bool paperGiven = false;  // otherwise the system's paper is used
  bool layoutFile = false;  // --layout: the layout on the fabric as a file of its own
};

CommandLine parseCommandLine(std::span<const std::string_view> arguments);

std::string helpText();
std::string versionText();
std::string usageText();

}  // namespace canopex
