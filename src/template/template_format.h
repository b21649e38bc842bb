#pragma once
// One file format of the template. Each format is a file of its own behind
// this interface; the list of them is in template_formats.cpp.
#include <string>
#include <string_view>
#include <utility>

#include "template/paper/paper.h"
#include "template/gore_template.h"
#include "template/template_result.h"

namespace canopex::templates {

struct PageSetup {
  PaperSize paper;        // for the formats that print on pages
  double marginMm = 10;   // the printer's margin, or the sheet's border
  double overlapMm = 10;  // between tiled pages
};

struct WrittenTemplate {
  std::string bytes;
  std::string layout;  // for the user: "6 pages of A4", "1 sheet of 448 x 653 mm"
};

class TemplateFormat {
 public:
  virtual ~TemplateFormat() = default;
  virtual std::string_view name() const = 0;       // "PDF"
  virtual std::string_view extension() const = 0;  // ".pdf", in lower case
  virtual bool printsOnPages() const { return false; }
  // False for a format whose bytes are no file of their own (the web build's
  // PDF, a drawing that the page replays): the command line does not offer it.
  virtual bool writesFiles() const { return true; }
  // The setup as given, or refused when the paper, margin and overlap leave
  // no room for this format's pages.
  virtual TemplateResult<PageSetup> acceptPaper(const PageSetup& setup) const { return setup; }
  // Refused when the drawing cannot be made.
  virtual TemplateResult<WrittenTemplate> write(const GoreTemplate& gore,
                                                const PageSetup& setup) const = 0;
  // The layout that write gives, without the bytes: a format that can tell it
  // sooner than by writing them says so here.
  virtual TemplateResult<std::string> describe(const GoreTemplate& gore,
                                               const PageSetup& setup) const {
    TemplateResult<WrittenTemplate> written = write(gore, setup);
    if (!written) return written.refusal();
    return std::move(written->layout);
  }
};

// The format that a file's extension names (in any case), or null; only the
// formats that write files.
const TemplateFormat* formatForFile(std::string_view path);
// ".pdf, .svg or .dxf": those formats' extensions
std::string knownTemplateExtensions();

const TemplateFormat& pdfTemplateFormat();
const TemplateFormat& svgTemplateFormat();
const TemplateFormat& dxfTemplateFormat();

}  // namespace canopex::templates
