#include "page/page_template.h"

#include <string>
#include <utility>
#include <vector>

namespace canopex {

namespace {

// The page has no system to ask: its paper is A4 unless its field names
// another, and its template is made in memory, never written to a file.
const TemplateSystem pageSystem{
    .paper = [] { return SystemPaper{.name = "a4", .known = true, .widthMm = 210, .heightMm = 297}; },
    .writeFile = nullptr,
};

const TemplateFormat* formatOfKind(std::string_view kind) {
  if (kind == "pdf") return &pdfTemplateFormat();
  if (kind == "svg") return &svgTemplateFormat();
  if (kind == "dxf") return &dxfTemplateFormat();
  return nullptr;
}

}  // namespace

CommandLine templateLine(const PageOptions& options) {
  std::vector<std::string_view> arguments = {"--template", "gore.svg"};
  const std::pair<const char*, const char*> given[] = {{"--paper", options.paper},
                                                       {"--seam", options.seam},
                                                       {"--hem", options.hem},
                                                       {"--vent", options.vent},
                                                       {"--units", options.units}};
  for (const auto& [option, value] : given) {
    if (*value != '\0') arguments.insert(arguments.end(), {option, value});
  }
  return parseCommandLine(arguments);
}

TemplateResult<MadeTemplate> pageTemplate(std::string_view kind, const PageOptions& options,
                                          const RunRecord& run) {
  const CommandLine line = templateLine(options);
  if (line.action == CommandLine::Action::UsageError) return Refusal{line.problem};
  const TemplateFormat* format = formatOfKind(kind);
  if (!format) return Refusal{"not a template kind: " + std::string(kind)};
  const TemplateResult<PaperSize> paper = templatePaper(line, pageSystem, *format);
  if (!paper) return paper.refusal();
  return makeTemplate(line, *format, *paper, run);
}

}  // namespace canopex
