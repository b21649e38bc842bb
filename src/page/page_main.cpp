// The browser build's entry: one run over the page's devices, wired as every
// run is (run/run.h), and the template of that run made for the page to offer.
// The page's glue (web/glue/page_api.js) calls these functions.
#include <string>
#include <string_view>
#include <utility>

#include "page/page_run_answers.h"
#include "page/page_template.h"
#include "run/run.h"
#include "terminal/terminal_display.h"
#include "web/page_input_wait.h"
#include "web/page_key_source.h"
#include "web/page_pause.h"
#include "web/page_printer.h"
#include "web/page_terminal_port.h"

namespace {

using namespace canopex;

// What the run left for the template, and the template last made.
run::RunRecord lastRun;
page::PageTemplates pageTemplates(lastRun);
std::string templateBytes;
std::string templateText;  // its layout, or why it was refused

// The page's console is the terminal: nothing is redirected to standard output.
class NoStandardOutput final : public console::ByteSink {
 public:
  void write(std::string_view) override {}
  void flush() override {}
};

}  // namespace

extern "C" {

// One run of the program; its exit status.
int canopex_page_run() {
  web::PageTerminalPort port;
  terminal::TerminalDisplay display(port, terminal::GlyphEncoding::Utf8);
  web::PageKeySource keys;
  web::PagePrinter printer;
  NoStandardOutput noStandardOutput;
  run::RunDevices devices{
      .display = display,
      .keys = keys,
      .standardOutput = noStandardOutput,
      .printer = printer,
      .streams = {},
      .pause = web::pauseForPage,
      .inputWaits = web::tellPageInputWait,
  };
  devices.handBackTerminal = [&] { display.handBack(); };
  lastRun = {};
  pageTemplates.forget();
  return run::runProgram(devices, lastRun);
}

int canopex_page_report_completed() { return lastRun.reportCompleted ? 1 : 0; }

// The last run's weight, diameter, gores and spacing, tab-separated.
const char* canopex_page_run_answers() {
  static std::string answers;
  answers = page::runAnswers(lastRun.data);
  return answers.c_str();
}

// "" when the options are accepted, else "FIELD\tMESSAGE" for the first one
// refused, in the command line's own words.
const char* canopex_page_template_problem(const char* paper, const char* seam, const char* hem,
                                          const char* vent, const char* units) {
  static std::string problem;
  problem.clear();
  // Each length in the units chosen.
  const std::pair<const char*, page::PageOptions> fields[] = {{"units", {"", "", "", "", units}},
                                                              {"paper", {paper, "", "", "", ""}},
                                                              {"seam", {"", seam, "", "", units}},
                                                              {"hem", {"", "", hem, "", units}},
                                                              {"vent", {"", "", "", vent, units}}};
  for (const auto& [field, alone] : fields) {
    const run::CommandLine line = page::templateLine(alone);
    if (line.action == run::CommandLine::Action::UsageError) {
      problem = std::string(field) + "\t" + line.problem;
      break;
    }
  }
  return problem.c_str();
}

// Makes the template of the last run as `kind` ("pdf": the drawing for the
// page to replay, "svg", "dxf": the file's bytes); 0 with the reason in the
// text when it is refused, else 1 with its description there.
int canopex_page_write_template(const char* kind, const char* paper, const char* seam,
                                const char* hem, const char* vent, const char* units) {
  templateBytes.clear();
  templates::TemplateResult<run::MadeTemplate> made =
      pageTemplates.make(kind, {paper, seam, hem, vent, units});
  if (!made) {
    templateText = made.refusal().reason;
    return 0;
  }
  templateBytes = std::move(made->bytes);
  templateText = made->description;
  return 1;
}

// Lays the gores of the last run out on the fabric, as canopex_page_write_template
// does its template: 0 with the reason in the text, else 1 with the layout's
// SVG in the bytes and the fabric needed in the text.
int canopex_page_write_layout(const char* paper, const char* seam, const char* hem,
                              const char* vent, const char* units) {
  templateBytes.clear();
  templates::TemplateResult<page::PageLayout> laid =
      pageTemplates.layout({paper, seam, hem, vent, units});
  if (!laid) {
    templateText = laid.refusal().reason;
    return 0;
  }
  templateBytes = std::move(laid->svg);
  templateText = laid->fabric;
  return 1;
}

const char* canopex_page_template_bytes() { return templateBytes.data(); }
std::size_t canopex_page_template_size() { return templateBytes.size(); }
const char* canopex_page_template_text() { return templateText.c_str(); }

}  // extern "C"
