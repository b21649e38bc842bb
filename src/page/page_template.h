#pragma once
// The template of the page's last run, from the page's template fields: the
// command line they stand for, and the template made in memory.
#include <optional>
#include <string>
#include <string_view>

#include "run/command_line.h"
#include "run/run.h"
#include "run/template_after_run.h"

namespace canopex::page {

// The template's options as the page's fields hold them ("" for the default).
struct PageOptions {
  const char* paper;
  const char* seam;
  const char* hem;
  const char* vent;
  const char* units;  // "mm" or "in"
};
// The command line that the page's options stand for.
run::CommandLine templateLine(const PageOptions& options);

// The gores of a run laid out on the fabric, as `--layout` writes them beside
// an SVG template (NAME-layout.svg), and what the fabric needed is in words.
struct PageLayout {
  std::string svg;
  std::string fabric;  // "fabric: 1.30 m of 150 cm wide", or why there is no layout
};

// The templates of one run. The gore is made once for the options that shape
// it and kept: the page asks for the picture, the layout and each file's
// description in turn, and a long report's gore takes a while to make.
class PageTemplates {
 public:
  explicit PageTemplates(const run::RunRecord& run) : run_(run) {}

  // A new run: the gore kept is no longer its own.
  void forget() { kept_.reset(); }

  // The template as `kind` ("pdf", "svg" or "dxf"), or why not.
  templates::TemplateResult<run::MadeTemplate> make(std::string_view kind,
                                                    const PageOptions& options);
  // Only its description, as make gives it ("PDF, 9 pages of A4"): the PDF's
  // pages are counted, not drawn.
  templates::TemplateResult<std::string> describe(std::string_view kind,
                                                  const PageOptions& options);
  templates::TemplateResult<PageLayout> layout(const PageOptions& options);

 private:
  struct Kept {
    templates::TemplateOptions options;
    templates::TemplateResult<templates::GoreTemplate> gore;
  };
  // What make and describe start from: the options' command line, the
  // format, its paper and the gore.
  struct Asked {
    run::CommandLine line;
    const templates::TemplateFormat* format;
    templates::PaperSize paper;
    const templates::GoreTemplate* gore;
  };
  templates::TemplateResult<Asked> ask(std::string_view kind, const PageOptions& options);
  const templates::TemplateResult<templates::GoreTemplate>& gore(const run::CommandLine& line);

  const run::RunRecord& run_;
  std::optional<Kept> kept_;
};

}  // namespace canopex::page
