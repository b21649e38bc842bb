#pragma once
// The cutting template, written after a run whose report completed, from the
// diameter and gores that the run used. Its messages go to standard error,
// after the console has been handed back. The page makes it in memory.
#include <cstdio>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/run.h"

namespace canopex {

// The paper for a template that prints on pages: the one named on the command
// line, else the system's. When the system names a paper that is not known,
// or the paper leaves no room for the pages, says so and gives the exit code of
// a usage error; nothing without a template.
std::optional<int> settleTemplatePaper(const CommandLine& line, PaperSize& paper,
                                       std::FILE* messages);

// The paper for `format` (none for a format that does not print on pages), as
// settleTemplatePaper finds it, or why there is none.
TemplateResult<PaperSize> templatePaper(const CommandLine& line, const TemplateFormat& format);

// The template of the run in `format` on `paper`, made in memory: its bytes and,
// for the user, the format and its layout ("PDF, 6 pages of A4"); or why not.
struct MadeTemplate {
  std::string bytes;
  std::string description;
};
TemplateResult<MadeTemplate> makeTemplate(const CommandLine& line, const TemplateFormat& format,
                                          const PaperSize& paper, const RunRecord& run);

// Writes the template (or says why not) and gives the exit code: 0 when it was
// written, 1 when not.
int writeTemplateAfterRun(const CommandLine& line, const PaperSize& paper, const RunRecord& run,
                          std::FILE* messages);

}  // namespace canopex
