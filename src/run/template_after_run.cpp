#include "run/template_after_run.h"

#include <algorithm>
#include <vector>

#include "runtime/escaped_text.h"
#include "template/fabric_layout_files.h"
#include "template/fabric_layout_text.h"

namespace canopex::run {

namespace {

// The paper named on the command line, else the system's.
templates::TemplateResult<templates::PaperSize> paperFor(const CommandLine& line,
                                                         const TemplateSystem& from) {
  if (line.paperGiven) return line.templatePage.paper;
  const templates::SystemPaper system = from.paper();
  if (auto named = templates::paperNamed(system.name)) return *named;
  if (system.known) return templates::PaperSize{system.name, system.widthMm, system.heightMm};
  return templates::Refusal{"the system's paper size '" +
                            runtime::withControlBytesEscaped(system.name) +
                            "' is not known; name one with --paper"};
}

// What was written, for the message after "template written to FILE": the
// format and size, and the layout's file when asked for; not all of it when
// the layout's file could not be written.
struct Written {
  std::string what;
  bool all = true;
  std::vector<std::string> warnings;  // what looks odd in the template
};

// The template drawn and written to its file, or why not.
templates::TemplateResult<Written> writtenTemplate(const CommandLine& line, const std::string& file,
                                                   const TemplateSystem& system,
                                                   const templates::PaperSize& paper,
                                                   const RunRecord& run) {
  const templates::TemplateFormat* format = templates::formatForFile(file);
  if (!format) return templates::Refusal{"not a template file"};
  if (!run.reportCompleted) return templates::Refusal{"the report did not complete"};
  const templates::TemplateResult<templates::GoreTemplate> gore =
      templates::makeGoreTemplate(run.data, line.templateOptions);
  if (!gore) return gore.refusal();
  templates::TemplateResult<MadeTemplate> made = makeTemplate(line, *format, paper, *gore);
  if (!made) return made.refusal();
  if (const auto reason = system.writeFile(file, made->bytes)) {
    return templates::Refusal{*reason};
  }
  Written said;
  said.what.append("(").append(made->description).append(")");
  said.warnings = gore->warnings;
  // The layout on the fabric beside a sheet, when asked for (a PDF has it as
  // its last page).
  if (line.layoutFile && !format->printsOnPages()) {
    const std::string layout = templates::layoutFileName(file);
    const bool dxf = format->extension() == ".dxf";
    const std::string bytes = dxf ? templates::fabricLayoutDxf(gore->fabric, gore->cut)
                                  : templates::fabricLayoutSvg(gore->fabric, gore->cut);
    const std::string shown = runtime::withControlBytesEscaped(layout);
    if (const auto reason = system.writeFile(layout, bytes)) {
      return Written{said.what + ", but no layout written to " + shown + ": " + *reason, false,
                     said.warnings};
    }
    said.what += " and its layout to " + shown + " (" + templates::fabricNeeded(gore->fabric) + ")";
  }
  return said;
}

// The pages of the command line on the paper settled for them.
templates::PageSetup pageSetup(const CommandLine& line, const templates::PaperSize& paper) {
  templates::PageSetup setup = line.templatePage;
  setup.paper = paper;
  return setup;
}

}  // namespace

templates::TemplateResult<templates::PaperSize> templatePaper(
    const CommandLine& line, const TemplateSystem& system,
    const templates::TemplateFormat& format) {
  if (!format.printsOnPages()) return templates::PaperSize{};
  const templates::TemplateResult<templates::PaperSize> found = paperFor(line, system);
  if (!found) return found.refusal();
  const templates::TemplateResult<templates::PageSetup> accepted =
      format.acceptPaper(pageSetup(line, *found));
  if (!accepted) return accepted.refusal();
  return accepted->paper;
}

std::optional<int> settleTemplatePaper(const CommandLine& line, const TemplateSystem& system,
                                       templates::PaperSize& paper, std::FILE* messages) {
  // The first template that prints on pages settles the paper for all.
  const templates::TemplateFormat* format = nullptr;
  for (const std::string& file : line.templateFiles) {
    const templates::TemplateFormat* named = templates::formatForFile(file);
    if (named && named->printsOnPages()) {
      format = named;
      break;
    }
  }
  if (!format) return std::nullopt;
  const templates::TemplateResult<templates::PaperSize> accepted =
      templatePaper(line, system, *format);
  // A usage error: the run has not started.
  if (!accepted) {
    std::fprintf(messages, "canopex: %s\n", accepted.refusal().reason.c_str());
    return 2;
  }
  paper = *accepted;
  return std::nullopt;
}

templates::TemplateResult<MadeTemplate> makeTemplate(const CommandLine& line,
                                                     const templates::TemplateFormat& format,
                                                     const templates::PaperSize& paper,
                                                     const templates::GoreTemplate& gore) {
  templates::TemplateResult<templates::WrittenTemplate> written =
      format.write(gore, pageSetup(line, paper));
  if (!written) return written.refusal();
  return MadeTemplate{std::move(written->bytes),
                      std::string(format.name()) + ", " + written->layout};
}

templates::TemplateResult<std::string> describeTemplate(const CommandLine& line,
                                                        const templates::TemplateFormat& format,
                                                        const templates::PaperSize& paper,
                                                        const templates::GoreTemplate& gore) {
  templates::TemplateResult<std::string> layout = format.describe(gore, pageSetup(line, paper));
  if (!layout) return layout.refusal();
  return std::string(format.name()) + ", " + *layout;
}

int writeTemplateAfterRun(const CommandLine& line, const TemplateSystem& system,
                          const templates::PaperSize& paper, const RunRecord& run,
                          std::FILE* messages) {
  // Each template in the order given, one line for each; one that is not
  // written leaves the others to be.
  // An allowance that the gore cannot take is a usage error (2), and the
  // same for every file; the warnings are said once.
  int code = 0;
  bool warned = false;
  for (const std::string& path : line.templateFiles) {
    // The file's name as the user gave it, with nothing in it that acts on a terminal.
    const std::string file = runtime::withControlBytesEscaped(path);
    const templates::TemplateResult<Written> written =
        writtenTemplate(line, path, system, paper, run);
    if (!written) {
      std::fprintf(messages, "canopex: no template written to %s: %s\n", file.c_str(),
                   written.refusal().reason.c_str());
      code = std::max(code, written.refusal().usage ? 2 : 1);
      continue;
    }
    if (!warned) {
      for (const std::string& warning : written->warnings) {
        std::fprintf(messages, "canopex: warning: %s\n", warning.c_str());
      }
      warned = true;
    }
    std::fprintf(messages, "canopex: template written to %s %s\n", file.c_str(),
                 written->what.c_str());
    if (!written->all) code = std::max(code, 1);
  }
  return code;
}

}  // namespace canopex::run
