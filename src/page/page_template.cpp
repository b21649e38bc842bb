/*
 * Turns the page's option fields into a command line and makes a finished run's template, its
 * description or its fabric layout from that. Making and describing share one path of checks,
 * while the layout needs neither a format nor a paper size. All three draw on a single kept gore,
 * which is made again only when the template options change, so forget() must be called when the
 * run record is refilled.
 */
#include "page/page_template.h"

#include <string>
#include <utility>
#include <vector>

#include "template/fabric_layout_files.h"
#include "template/fabric_layout_text.h"

namespace canopex::page {

namespace {

// The page has no system to ask: its paper is A4 unless its field names
// another, and its template is made in memory, never written to a file.
const run::TemplateSystem pageSystem{
    .paper =
        [] {
          return templates::SystemPaper{
              .name = "a4", .known = true, .widthMm = 210, .heightMm = 297};
        },
    .writeFile = nullptr,
};

const templates::TemplateFormat* formatOfKind(std::string_view kind) {
  if (kind == "pdf") return &templates::pdfTemplateFormat();
  if (kind == "svg") return &templates::svgTemplateFormat();
  if (kind == "dxf") return &templates::dxfTemplateFormat();
  return nullptr;
}


}  // namespace

run::CommandLine templateLine(const PageOptions& options) {
  // The file name here does not choose the format: ask takes that from kind.
  std::vector<std::string_view> arguments = {"--template", "gore.svg"};
  const std::pair<const char*, const char*> given[] = {{"--paper", options.paper},
                                                       {"--seam", options.seam},
                                                       {"--hem", options.hem},
                                                       {"--vent", options.vent},
                                                       {"--units", options.units}};
  for (const auto& [option, value] : given) {
    // An empty field is left out altogether, so the parser sees no option for it rather than an
    // empty value.
    if (*value != '\0') arguments.insert(arguments.end(), {option, value});
  }
  return run::parseCommandLine(arguments);
}

// The first check to fail gives the refusal, and the gore, the costly part, is made last. An
// unknown kind is therefore reported even when the run did not complete.
templates::TemplateResult<PageTemplates::Asked> PageTemplates::ask(std::string_view kind,
                                                                   const PageOptions& options) {
  run::CommandLine line = templateLine(options);
  if (line.action == run::CommandLine::Action::UsageError) return templates::Refusal{line.problem};
  const templates::TemplateFormat* format = formatOfKind(kind);
  if (!format) return templates::Refusal{"not a template kind: " + std::string(kind)};
  const templates::TemplateResult<templates::PaperSize> paper =
      run::templatePaper(line, pageSystem, *format);
  if (!paper) return paper.refusal();
  if (!run_.reportCompleted) return templates::Refusal{"the report did not complete"};
  const templates::TemplateResult<templates::GoreTemplate>& made = gore(line);
  if (!made) return made.refusal();
  // The gore is pointed to, not copied: it lives in kept_ and is valid only until forget() or a
  // call with other template options. The line is moved last because the paper and the gore are
  // worked out from it.
  return Asked{std::move(line), format, *paper, &*made};
}

templates::TemplateResult<run::MadeTemplate> PageTemplates::make(std::string_view kind,
                                                                 const PageOptions& options) {
  const templates::TemplateResult<Asked> asked = ask(kind, options);
  if (!asked) return asked.refusal();
  return run::makeTemplate(asked->line, *asked->format, asked->paper, *asked->gore);
}

templates::TemplateResult<std::string> PageTemplates::describe(std::string_view kind,
                                                               const PageOptions& options) {
  const templates::TemplateResult<Asked> asked = ask(kind, options);
  if (!asked) return asked.refusal();
  return run::describeTemplate(asked->line, *asked->format, asked->paper, *asked->gore);
}

templates::TemplateResult<PageLayout> PageTemplates::layout(const PageOptions& options) {
  const run::CommandLine line = templateLine(options);
  if (line.action == run::CommandLine::Action::UsageError) return templates::Refusal{line.problem};
  if (!run_.reportCompleted) return templates::Refusal{"the report did not complete"};
  const templates::TemplateResult<templates::GoreTemplate>& made = gore(line);
  if (!made) return made.refusal();
  return PageLayout{templates::fabricLayoutSvg(made->fabric, made->cut),
                    templates::fabricNeeded(made->fabric)};
}

// The match is on options alone and does not notice new run data. A refusal is kept like a gore,
// so asking again with the same options returns it without another attempt.
const templates::TemplateResult<templates::GoreTemplate>& PageTemplates::gore(
    const run::CommandLine& line) {
  if (!kept_ || kept_->options != line.templateOptions) {
    // Frees the old gore before the new one is made, so the two are never held together.
    kept_.reset();
    kept_.emplace(
        Kept{line.templateOptions, templates::makeGoreTemplate(run_.data, line.templateOptions)});
  }
  return kept_->gore;
}

}  // namespace canopex::page
