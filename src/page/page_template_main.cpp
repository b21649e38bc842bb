// The template's module of the page: the template of a run made in memory for
// the page to offer, the picture of its gore and layout and the three files. It
// is a module of its own, apart from the run's (page_main.cpp), so that the
// page fetches it only once a report has completed; the page hands it the
// run's variables as their bits. The glue (web/glue/template_api.js) calls
// these functions.
#include <cstdint>
#include <string>
#include <utility>

#include "arithmetic/single.h"
#include "page/page_template.h"
#include "run/run.h"

namespace {

using namespace canopex;

// The run the template is made for, and the template last made.
run::RunRecord takenRun;
page::PageTemplates pageTemplates(takenRun);
std::string templateBytes;
std::string templateText;  // its layout, or why it was refused

}  // namespace

extern "C" {

// The run that the templates are made for from now on: whether its report
// completed and its variables' bits, in the order of program::CanopyData.
void canopex_template_take_run(int reportCompleted, std::uint32_t pi, std::uint32_t weight,
                               std::uint32_t diameter, std::uint32_t gores, std::uint32_t spacing,
                               std::uint32_t x, std::uint32_t y) {
  using arithmetic::singleFromBits;
  takenRun.data = {singleFromBits(pi),      singleFromBits(weight), singleFromBits(diameter),
                   singleFromBits(gores),   singleFromBits(spacing), singleFromBits(x),
                   singleFromBits(y)};
  takenRun.reportCompleted = reportCompleted != 0;
  pageTemplates.forget();
}

// "" when the options are accepted, else "FIELD\tMESSAGE" for the first one
// refused, in the command line's own words.
const char* canopex_template_problem(const char* paper, const char* seam, const char* hem,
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

// Makes the template of the run as `kind` ("pdf": the drawing for the page to
// replay, "svg", "dxf": the file's bytes); 0 with the reason in the text when
// it is refused, else 1 with its description there.
int canopex_template_write(const char* kind, const char* paper, const char* seam, const char* hem,
                           const char* vent, const char* units) {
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

// The description alone of the template as `kind`, as canopex_template_write
// gives it ("PDF, 9 pages of A4"), in the text; 0 with the reason there when
// it is refused. The PDF's pages are counted, not drawn.
int canopex_template_describe(const char* kind, const char* paper, const char* seam,
                              const char* hem, const char* vent, const char* units) {
  templates::TemplateResult<std::string> described =
      pageTemplates.describe(kind, {paper, seam, hem, vent, units});
  templateText = described ? *described : described.refusal().reason;
  return described ? 1 : 0;
}

// Lays the gores of the run out on the fabric, as canopex_template_write does
// its template: 0 with the reason in the text, else 1 with the layout's SVG in
// the bytes and the fabric needed in the text.
int canopex_template_write_layout(const char* paper, const char* seam, const char* hem,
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

const char* canopex_template_bytes() { return templateBytes.data(); }
std::size_t canopex_template_size() { return templateBytes.size(); }
const char* canopex_template_text() { return templateText.c_str(); }

}  // extern "C"
