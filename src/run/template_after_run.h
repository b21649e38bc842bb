#pragma once
// The cutting template, written after a run whose report completed, from the
// diameter and gores that the run used. Its messages go to standard error,
// after the console has been handed back. The page makes it in memory.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "run/command_line.h"
#include "run/run.h"
#include "template/paper/system_paper.h"

namespace canopex::run {

// What the template takes from the system it runs on: the paper the system
// names (asked only when the command line names none) and the writer of a
// whole file (empty when written, else the system's reason).
struct TemplateSystem {
  std::function<templates::SystemPaper()> paper;
  std::function<std::optional<std::string>(const std::string& path, std::string_view bytes)>
      writeFile;
};

// The paper for a template that prints on pages: the one named on the command
// line, else the system's. When the system names a paper that is not known,
// or the paper leaves no room for the pages, says so and gives the exit code of
// a usage error; nothing without a template.
std::optional<int> settleTemplatePaper(const CommandLine& line, const TemplateSystem& system,
                                       templates::PaperSize& paper, std::FILE* messages);

// The paper for `format` (none for a format that does not print on pages), as
// settleTemplatePaper finds it, or why there is none.
templates::TemplateResult<templates::PaperSize> templatePaper(
    const CommandLine& line, const TemplateSystem& system, const templates::TemplateFormat& format);

// The template of the run's gore (makeGoreTemplate with the line's template
// options, made once for every format) in `format` on `paper`, made in memory:
// its bytes and, for the user, the format and its layout ("PDF, 6 pages of
// A4"); or why not.
struct MadeTemplate {
  std::string bytes;
  std::string description;
};
templates::TemplateResult<MadeTemplate> makeTemplate(const CommandLine& line,
                                                     const templates::TemplateFormat& format,
                                                     const templates::PaperSize& paper,
                                                     const templates::GoreTemplate& gore);
// Its description alone ("PDF, 6 pages of A4"), as the format tells it
// without its bytes.
templates::TemplateResult<std::string> describeTemplate(const CommandLine& line,
                                                        const templates::TemplateFormat& format,
                                                        const templates::PaperSize& paper,
                                                        const templates::GoreTemplate& gore);

// Writes each template of the command line (or says why not, and what looks
// odd in it) and gives the exit code: 0 when all were written, 1 when any was
// not, 2 when the options can make no template of this canopy.
int writeTemplateAfterRun(const CommandLine& line, const TemplateSystem& system,
                          const templates::PaperSize& paper, const RunRecord& run,
                          std::FILE* messages);

}  // namespace canopex::run
