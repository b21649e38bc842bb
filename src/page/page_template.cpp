#include "page/page_template.h"

#include <string>
#include <utility>
#include <vector>

#include "template/fabric_layout_files.h"
#include "template/fabric_layout_text.h"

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

// Whether two sets of options make the same gore.
bool sameGore(const TemplateOptions& a, const TemplateOptions& b) {
  return a.allowances.seamMm == b.allowances.seamMm &&
         a.allowances.leftSeamMm == b.allowances.leftSeamMm &&
         a.allowances.hemMm == b.allowances.hemMm && a.ventCm == b.ventCm &&
         a.fabricWidthCm == b.fabricWidthCm && a.cutGapMm == b.cutGapMm &&
         a.lineAllowanceCm == b.lineAllowanceCm && a.inches == b.inches;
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

TemplateResult<MadeTemplate> PageTemplates::make(std::string_view kind, const PageOptions& options) {
  const CommandLine line = templateLine(options);
  if (line.action == CommandLine::Action::UsageError) return Refusal{line.problem};
  const TemplateFormat* format = formatOfKind(kind);
  if (!format) return Refusal{"not a template kind: " + std::string(kind)};
  const TemplateResult<PaperSize> paper = templatePaper(line, pageSystem, *format);
  if (!paper) return paper.refusal();
  if (!run_.reportCompleted) return Refusal{"the report did not complete"};
  const TemplateResult<GoreTemplate>& made = gore(line);
  if (!made) return made.refusal();
  return makeTemplate(line, *format, *paper, *made);
}

TemplateResult<PageLayout> PageTemplates::layout(const PageOptions& options) {
  const CommandLine line = templateLine(options);
  if (line.action == CommandLine::Action::UsageError) return Refusal{line.problem};
  if (!run_.reportCompleted) return Refusal{"the report did not complete"};
  const TemplateResult<GoreTemplate>& made = gore(line);
  if (!made) return made.refusal();
  return PageLayout{fabricLayoutSvg(made->fabric, made->cut), fabricNeeded(made->fabric)};
}

const TemplateResult<GoreTemplate>& PageTemplates::gore(const CommandLine& line) {
  if (!kept_ || !sameGore(kept_->options, line.templateOptions)) {
    kept_.reset();
    kept_.emplace(Kept{line.templateOptions, makeGoreTemplate(run_.data, line.templateOptions)});
  }
  return kept_->gore;
}

}  // namespace canopex
