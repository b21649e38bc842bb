// The template as a PDF for printing at home: the pages of pdf_pages.h, drawn
// with cairo.
#include <string>
#include <utility>

#include "template/pdf/cairo_drawing.h"
#include "template/pdf/pdf_pages.h"
#include "template/template_format.h"

namespace canopex::templates {

namespace {

class PdfFormat final : public TemplateFormat {
 public:
  std::string_view name() const override { return "PDF"; }
  std::string_view extension() const override { return ".pdf"; }
  bool printsOnPages() const override { return true; }

  TemplateResult<PageSetup> acceptPaper(const PageSetup& setup) const override {
    return acceptPdfPaper(setup);
  }

  TemplateResult<WrittenTemplate> write(const GoreTemplate& gore,
                                        const PageSetup& setup) const override {
    // The paper is checked inside tilePdfPages as well, so write need not call acceptPaper first.
    // A refusal here returns before any drawing exists.
    const TemplateResult<Tiling> tiling = tilePdfPages(gore, setup);
    if (!tiling) return tiling.refusal();
    // front() needs at least one title line in the gore.
    CairoPdfDrawing drawing(gore.titleLines.front());
    std::string report = drawPdfPagesReport(gore, setup, *tiling, drawing);
    // finish() comes after the pages are drawn, as it yields the bytes of what was drawn; its
    // refusal drops the report too.
    TemplateResult<std::string> bytes = drawing.finish();
    if (!bytes) return bytes.refusal();
    return WrittenTemplate{std::move(*bytes), std::move(report)};
  }
};

}  // namespace

const TemplateFormat& pdfTemplateFormat() {
  // Built on the first call and kept until the program ends, so the reference stays valid for
  // callers.
  static const PdfFormat format;
  return format;
}

}  // namespace canopex::templates
