#include "run/template_after_run.h"

#include <algorithm>
#include <vector>

#include "runtime/escaped_text.h"
#include "template/fabric_layout_files.h"
#include "template/fabric_layout_text.h"

namespace canopex {

namespace {

// The paper named on the command line, else the system's.
TemplateResult<PaperSize> paperFor(const CommandLine& line, const TemplateSystem& from) {
  if (line.paperGiven) return line.templatePage.paper;
  const SystemPaper system = from.paper();
  if (auto named = paperNamed(system.name)) return *named;
  if (system.known) return PaperSize{system.name, system.widthMm, system.heightMm};
  return Refusal{"the system's paper size '" + withControlBytesEscaped(system.name) +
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
TemplateResult<Written> writtenTemplate(const CommandLine& line, const std::string& file,
                                        const TemplateSystem& system, const PaperSize& paper,
                                        const RunRecord& run) {
  const TemplateFormat* format = formatForFile(file);
  if (!format) return Refusal{"not a template file"};
  TemplateResult<MadeTemplate> made = makeTemplate(line, *format, paper, run);
  if (!made) return made.refusal();
  if (const auto reason = system.writeFile(file, made->bytes)) {
    return Refusal{*reason};
  }
  Written said;
  said.what.append("(").append(made->description).append(")");
  said.warnings = made->gore.warnings;
  // The layout on the fabric beside a sheet, when asked for (a PDF has it as
  // its last page).
  if (line.layoutFile && !format->printsOnPages()) {
    const GoreTemplate& gore = made->gore;
    const std::string layout = layoutFileName(file);
    const bool dxf = format->extension() == ".dxf";
    const std::string bytes = dxf ? fabricLayoutDxf(gore.fabric, gore.cut)
                                  : fabricLayoutSvg(gore.fabric, gore.cut);
    const std::string shown = withControlBytesEscaped(layout);
    if (const auto reason = system.writeFile(layout, bytes)) {
      return Written{said.what + ", but no layout written to " + shown + ": " + *reason, false,
                     said.warnings};
    }
    said.what += " and its layout to " + shown + " (" + fabricNeeded(gore.fabric) + ")";
  }
  return said;
}

}  // namespace

TemplateResult<PaperSize> templatePaper(const CommandLine& line, const TemplateSystem& system,
                                        const TemplateFormat& format) {
  if (!format.printsOnPages()) return PaperSize{};
  const TemplateResult<PaperSize> found = paperFor(line, system);
  if (!found) return found.refusal();
  PageSetup setup = line.templatePage;
  setup.paper = *found;
  const TemplateResult<PageSetup> accepted = format.acceptPaper(setup);
  if (!accepted) return accepted.refusal();
  return accepted->paper;
}

std::optional<int> settleTemplatePaper(const CommandLine& line, const TemplateSystem& system,
                                       PaperSize& paper, std::FILE* messages) {
  // The first template that prints on pages settles the paper for all.
  const TemplateFormat* format = nullptr;
  for (const std::string& file : line.templateFiles) {
    const TemplateFormat* named = formatForFile(file);
    if (named && named->printsOnPages()) {
      format = named;
      break;
    }
  }
  if (!format) return std::nullopt;
  const TemplateResult<PaperSize> accepted = templatePaper(line, system, *format);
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
  if (!run.reportCompleted) return Refusal{"the report did not complete"};
  const TemplateResult<GoreTemplate> gore = makeGoreTemplate(run.data, line.templateOptions);
  if (!gore) return gore.refusal();
  return makeTemplate(line, format, paper, *gore);
}

TemplateResult<MadeTemplate> makeTemplate(const CommandLine& line, const TemplateFormat& format,
                                          const PaperSize& paper, const GoreTemplate& gore) {
  PageSetup setup = line.templatePage;
  setup.paper = paper;
  TemplateResult<WrittenTemplate> written = format.write(gore, setup);
  if (!written) return written.refusal();
  return MadeTemplate{std::move(written->bytes),
                      std::string(format.name()) + ", " + written->layout, gore};
}

int writeTemplateAfterRun(const CommandLine& line, const TemplateSystem& system,
                          const PaperSize& paper, const RunRecord& run, std::FILE* messages) {
  // Each template in the order given, one line for each; one that is not
  // written leaves the others to be.
  // An allowance that the gore cannot take is a usage error (2), and the
  // same for every file; the warnings are said once.
  int code = 0;
  bool warned = false;
  for (const std::string& path : line.templateFiles) {
    // The file's name as the user gave it, with nothing in it that acts on a terminal.
    const std::string file = withControlBytesEscaped(path);
    const TemplateResult<Written> written = writtenTemplate(line, path, system, paper, run);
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

}  // namespace canopex
