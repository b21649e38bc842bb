/*
 * Settles the paper of the cutting template, makes the template in memory and writes it to its
 * file. main.cpp calls settleTemplatePaper before the run, then hands the accepted paper and the
 * run's record to writeTemplateAfterRun. The page calls templatePaper and makeTemplate itself and
 * keeps the bytes. The reason for a failure travels up as a Refusal, and text is printed only by
 * the two functions that take a message stream.
 */
#include "app/template_after_run.h"

#include "runtime/escaped_text.h"
#include "system/system_paper.h"
#include "system/whole_file.h"

namespace canopex {

namespace {

// The paper named on the command line, else the system's.
TemplateResult<PaperSize> paperFor(const CommandLine& line) {
  if (line.paperGiven) return line.templatePage.paper;
  const SystemPaper system = systemPaper();
  // A known name wins over the system's measurements; these serve only for a name that paperNamed
  // does not have.
  if (auto named = paperNamed(system.name)) return *named;
  if (system.known) return PaperSize{system.name, system.widthMm, system.heightMm};
  return Refusal{"the system's paper size '" + withControlBytesEscaped(system.name) +
                 "' is not known; name one with --paper"};
}

// The template drawn and written to its file, or why not.
TemplateResult<std::string> writtenTemplate(const CommandLine& line, const PaperSize& paper,
                                            const RunRecord& run) {
  const TemplateFormat* format = formatForFile(line.templateFile);
  if (!format) return Refusal{"not a template file"};
  TemplateResult<MadeTemplate> made = makeTemplate(line, *format, paper, run);
  if (!made) return made.refusal();
  // A value here is the reason for a failure; an empty one means the file was written.
  if (const auto reason = writeWholeFile(line.templateFile, made->bytes)) {
    return Refusal{*reason};
  }
  return made->description;
}

}  // namespace

TemplateResult<PaperSize> templatePaper(const CommandLine& line, const TemplateFormat& format) {
  // An empty paper counts as success, so an unknown system paper cannot refuse a format without
  // pages.
  if (!format.printsOnPages()) return PaperSize{};
  const TemplateResult<PaperSize> found = paperFor(line);
  if (!found) return found.refusal();
  // The copy keeps the overlap and margin from the command line, so the format gets them together
  // with the paper.
  PageSetup setup = line.templatePage;
  setup.paper = *found;
  const TemplateResult<PageSetup> accepted = format.acceptPaper(setup);
  if (!accepted) return accepted.refusal();
  return accepted->paper;
}

std::optional<int> settleTemplatePaper(const CommandLine& line, PaperSize& paper,
                                       std::FILE* messages) {
  const TemplateFormat* format = formatForFile(line.templateFile);
  if (!format || !format->printsOnPages()) return std::nullopt;
  const TemplateResult<PaperSize> accepted = templatePaper(line, *format);
  // A usage error: the run has not started.
  if (!accepted) {
    std::fprintf(messages, "canopex: %s\n", accepted.refusal().reason.c_str());
    return 2;
  }
  paper = *accepted;
  return std::nullopt;
}

TemplateResult<MadeTemplate> makeTemplate(const CommandLine& line, const TemplateFormat& format,
                                          const PaperSize& paper, const RunRecord& run) {
  // Also the answer when the page asks before any run, as a fresh RunRecord starts with false.
  if (!run.reportCompleted) return Refusal{"the report did not complete"};
  const TemplateResult<GoreTemplate> gore = makeGoreTemplate(run.data, line.templateOptions);
  if (!gore) return gore.refusal();
  PageSetup setup = line.templatePage;
  setup.paper = paper;
  TemplateResult<WrittenTemplate> written = format.write(*gore, setup);
  if (!written) return written.refusal();
  return MadeTemplate{std::move(written->bytes),
                      std::string(format.name()) + ", " + written->layout};
}

int writeTemplateAfterRun(const CommandLine& line, const PaperSize& paper, const RunRecord& run,
                          std::FILE* messages) {
  // The file's name as the user gave it, with nothing in it that acts on a terminal.
  const std::string file = withControlBytesEscaped(line.templateFile);
  // The escaped name is for the messages only; the file is written under the name as given.
  const TemplateResult<std::string> written = writtenTemplate(line, paper, run);
  if (!written) {
    std::fprintf(messages, "canopex: no template written to %s: %s\n", file.c_str(),
                 written.refusal().reason.c_str());
    // main.cpp returns this in place of the run's own exit code.
    return 1;
  }
  std::fprintf(messages, "canopex: template written to %s (%s)\n", file.c_str(),
               written->c_str());
  return 0;
}

}  // namespace canopex
