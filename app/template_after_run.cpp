#include "app/template_after_run.h"

#include <variant>

#include "runtime/escaped_text.h"
#include "runtime/run_time_error.h"
#include "system/system_paper.h"
#include "system/whole_file.h"

namespace canopex {

std::optional<int> settleTemplatePaper(const CommandLine& line, PaperSize& paper,
                                       std::FILE* messages) {
  const TemplateFormat* format = formatForFile(line.templateFile);
  if (!format || !format->printsOnPages()) return std::nullopt;
  if (line.paperGiven) {
    paper = line.templatePage.paper;
  } else if (const SystemPaper system = systemPaper(); auto named = paperNamed(system.name)) {
    paper = *named;
  } else if (system.known) {
    paper = {system.name, system.widthMm, system.heightMm};
  } else {
    std::fprintf(messages,
                 "canopex: the system's paper size '%s' is not known; name one with --paper\n",
                 withControlBytesEscaped(system.name).c_str());
    return 2;
  }
  PageSetup setup = line.templatePage;
  setup.paper = paper;
  if (const auto problem = format->refusesPaper(setup)) {
    std::fprintf(messages, "canopex: %s\n", problem->c_str());
    return 2;
  }
  return std::nullopt;
}

int writeTemplateAfterRun(const CommandLine& line, const PaperSize& paper, const RunRecord& run,
                          std::FILE* messages) {
  // The file's name as the user gave it, with nothing in it that acts on a terminal.
  const std::string file = withControlBytesEscaped(line.templateFile);
  const auto refuse = [&](const std::string& reason) {
    std::fprintf(messages, "canopex: no template written to %s: %s\n", file.c_str(),
                 reason.c_str());
    return 1;
  };
  if (!run.reportCompleted) return refuse("the report did not complete");
  const TemplateFormat* format = formatForFile(line.templateFile);
  if (!format) return refuse("not a template file");

  try {
    auto made = makeGoreTemplate(run.data, line.templateOptions);
    if (const auto* refusal = std::get_if<TemplateRefusal>(&made)) return refuse(refusal->reason);
    PageSetup setup = line.templatePage;
    setup.paper = paper;
    const WrittenTemplate written = format->write(std::get<GoreTemplate>(made), setup);
    if (const auto reason = writeWholeFile(line.templateFile, written.bytes)) return refuse(*reason);
    std::fprintf(messages, "canopex: template written to %s (%.*s, %s)\n", file.c_str(),
                 static_cast<int>(format->name().size()), format->name().data(),
                 written.layout.c_str());
    return 0;
  } catch (const TemplateFailure& failure) {
    return refuse(failure.reason);
  } catch (const RunTimeError& error) {
    return refuse(std::string("the gore's arithmetic failed: ") + error.what());
  }
}

}  // namespace canopex
