// The template's PDF where there is no cairo (the web build): the pages of
// pdf_pages.h recorded as a drawing (recorded_drawing.h), which the page
// replays into its PDF. Its bytes are that drawing, not a PDF file, so it is
// no format for a file on the command line.
#include <string>
#include <utility>

#include "template/pdf/drawing_caches.h"
#include "template/pdf/pdf_pages.h"
#include "template/pdf/recorded_drawing.h"
#include "template/template_format.h"

namespace canopex::templates {

namespace {

class RecordedPdfFormat final : public TemplateFormat {
 public:
  std::string_view name() const override { return "PDF"; }
  std::string_view extension() const override { return ".pdf"; }
  bool printsOnPages() const override { return true; }
  bool writesFiles() const override { return false; }

  TemplateResult<PageSetup> acceptPaper(const PageSetup& setup) const override {
    return acceptPdfPaper(setup);
  }

  TemplateResult<WrittenTemplate> write(const GoreTemplate& gore,
                                        const PageSetup& setup) const override {
    const TemplateResult<Tiling> tiling = tilePdfPages(gore, setup);
    if (!tiling) return tiling.refusal();
    RecordedDrawing drawing(gore.titleLines.front());
    std::string report = drawPdfPagesReport(gore, setup, *tiling, drawing);
    return WrittenTemplate{drawing.serialized(), std::move(report)};
  }

  // The pages counted from their plan, not drawn: the same words as write's.
  TemplateResult<std::string> describe(const GoreTemplate& gore,
                                       const PageSetup& setup) const override {
    const TemplateResult<Tiling> tiling = tilePdfPages(gore, setup);
    if (!tiling) return tiling.refusal();
    return describePdfPages(gore, setup, *tiling);
  }
};

}  // namespace

const TemplateFormat& pdfTemplateFormat() {
  static const RecordedPdfFormat format;
  return format;
}

// A recorded drawing keeps no caches of a drawing library.
void releaseDrawingCaches() {}

}  // namespace canopex::templates
