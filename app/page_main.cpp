// The browser build's entry: one run over the page's devices, wired as every
// run is (app/run.h), and the template of that run made for the page to offer.
// The page's glue (web/glue/page_api.js) calls these functions.
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "app/template_after_run.h"
#include "terminal/terminal_display.h"
#include "web/page_key_source.h"
#include "web/page_pause.h"
#include "web/page_printer.h"
#include "web/page_terminal_port.h"

namespace {

using namespace canopex;

// What the run left for the template, and the template last made.
RunRecord lastRun;
std::string templateBytes;
std::string templateText;  // its layout, or why it was refused

// The page's console is the terminal: nothing is redirected to standard output.
class NoStandardOutput final : public ByteSink {
 public:
  void write(std::string_view) override {}
  void flush() override {}
};

// The command line that the page's options stand for.
CommandLine templateLine(std::string_view kind, const char* paper, const char* seam,
                         const char* hem, const char* vent) {
  std::vector<std::string> words = {"--template", "gore." + std::string(kind)};
  const std::pair<const char*, const char*> options[] = {
      {"--paper", paper}, {"--seam", seam}, {"--hem", hem}, {"--vent", vent}};
  for (const auto& [option, value] : options) {
    if (*value == '\0') continue;  // the default
    words.insert(words.end(), {option, value});
  }
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  return parseCommandLine(arguments);
}

}  // namespace

extern "C" {

// One run of the program; its exit status.
int canopex_page_run() {
  PageTerminalPort port;
  TerminalDisplay display(port, GlyphEncoding::Utf8);
  PageKeySource keys;
  PagePrinter printer;
  NoStandardOutput noStandardOutput;
  RunDevices devices{
      .display = display,
      .keys = keys,
      .standardOutput = noStandardOutput,
      .printer = printer,
      .streams = {},
      .pause = pauseForPage,
  };
  devices.handBackTerminal = [&] { display.handBack(); };
  lastRun = {};
  return runProgram(devices, lastRun);
}

int canopex_page_report_completed() { return lastRun.reportCompleted ? 1 : 0; }

// "" when the options are accepted, else "FIELD\tMESSAGE" for the first one
// refused, in the command line's own words.
const char* canopex_page_template_problem(const char* paper, const char* seam, const char* hem,
                                          const char* vent) {
  static std::string problem;
  problem.clear();
  const std::pair<const char*, const char*> fields[] = {
      {"paper", paper}, {"seam", seam}, {"hem", hem}, {"vent", vent}};
  for (const auto& [field, value] : fields) {
    const CommandLine line = templateLine("svg", field == std::string_view("paper") ? value : "",
                                          field == std::string_view("seam") ? value : "",
                                          field == std::string_view("hem") ? value : "",
                                          field == std::string_view("vent") ? value : "");
    if (line.action == CommandLine::Action::UsageError) {
      problem = std::string(field) + "\t" + line.problem;
      break;
    }
  }
  return problem.c_str();
}

// Makes the template of the last run as `kind` ("pdf": the drawing for the
// page to replay, "svg", "dxf": the file's bytes); 0 with the reason in the
// text when it is refused.
int canopex_page_write_template(const char* kind, const char* paper, const char* seam,
                                const char* hem, const char* vent) {
  templateBytes.clear();
  const CommandLine line = templateLine(kind, paper, seam, hem, vent);
  if (line.action == CommandLine::Action::UsageError) {
    templateText = line.problem;
    return 0;
  }
  const TemplateResult<MadeTemplate> made = makeTemplateAfterRun(line, lastRun);
  if (!made) {
    templateText = made.refusal().reason;
    return 0;
  }
  templateBytes = made->bytes;
  templateText = made->layout;
  return 1;
}

const char* canopex_page_template_bytes() { return templateBytes.data(); }
std::size_t canopex_page_template_size() { return templateBytes.size(); }
const char* canopex_page_template_text() { return templateText.c_str(); }

}  // extern "C"
