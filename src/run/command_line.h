#pragma once
// The program's command line: no arguments runs it; --printer DEVICE names the
// printer; --printer-timeout SECONDS limits how long it may take no byte;
// --template FILE asks for a cutting template after the report (each one given,
// in its own format), shaped by
// --paper, --seam, --hem, --vent, --overlap, --margin, --fabric-width,
// --cut-gap, --line-allowance and --layout, which need --template; --help and --version
// answer and end; anything else is a usage error.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "template/template_format.h"

namespace canopex::run {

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
  templates::TemplateOptions templateOptions;
  templates::PageSetup templatePage;  // its paper only when --paper names one
  bool paperGiven = false;            // otherwise the system's paper is used
  bool layoutFile = false;            // --layout: the layout on the fabric as a file of its own
};

CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// A file that the run writes, with the options that name it ("--printer
// log.svg").
struct WrittenFile {
  std::string named;
  std::string path;
};

// The files a run writes: the printer's (unless it is a command), each
// template and, with --layout, each sheet's layout file.
std::vector<WrittenFile> writtenFiles(const std::string& printer,
                                      std::span<const std::string> templates, bool layout);
std::vector<WrittenFile> writtenFiles(const CommandLine& line);

// Two paths that name one file as written: the same once "." components and
// repeated slashes are left out (a link or ".." is for the file system to
// resolve).
bool namesOneFileAsWritten(const std::string& one, const std::string& other);

// The usage error for two of the files that name one file by `same` (one
// would destroy the other), else empty.
std::string clashingFiles(std::span<const WrittenFile> files,
                          const std::function<bool(const std::string&, const std::string&)>& same);

std::string helpText();
std::string versionText();
std::string usageText();

}  // namespace canopex::run
