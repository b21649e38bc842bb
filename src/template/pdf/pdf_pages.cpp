#include "template/pdf/pdf_pages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "template/length_text.h"
#include "template/pdf/fabric_page.h"
#include "template/pdf/page_card.h"
#include "template/pdf/pattern_page.h"
#include "template/pdf/title_page.h"
#include "template/sheet.h"
#include "template/text_metrics.h"

namespace canopex::templates {

namespace {

SheetSize drawingArea(const PageSetup& setup) {
  const double m = setup.marginMm;
  return {setup.paper.widthMm - 2 * m, setup.paper.heightMm - 2 * m};
}

// The pages in order: the title block and the map on page 1 when its free
// space holds them, else on a page of their own before the pattern's pages;
// the layout on the fabric last.
struct PlannedPdf {
  PatternPages pages;
  FirstPage first;
  bool titlePage;
  int total() const { return pages.plan.count() + (titlePage ? 1 : 0) + 1; }
};

PlannedPdf planPdf(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling) {
  // Page 1 placed from the marks near it, then every strip marked, the
  // pattern's pages from 2 when the title block needs a page of its own (the
  // marks' names hold the numbers).
  PatternPages pages = patternPages(gore, setup, tiling, true);
  const FirstPage first = placeFirstPage(pages);
  const bool titlePage = !first.fits();
  planPatternPages(pages, titlePage ? 2 : 1);
  return PlannedPdf{std::move(pages), first, titlePage};
}

std::string pagesOf(const PageSetup& setup, int pages) {
  return std::to_string(pages) + (pages == 1 ? " page of " : " pages of ") + setup.paper.name;
}

}  // namespace

TemplateResult<PageSetup> acceptPdfPaper(const PageSetup& setup) {
  const SheetSize area = drawingArea(setup);
  // The card (the square beside its text) must fit on a page, and the strips
  // leave room between them.
  if (setup.paper.widthMm > maximumPdfPaperMm || setup.paper.heightMm > maximumPdfPaperMm) {
    return Refusal{"the paper " + setup.paper.name + " is larger than a PDF page can be (at most " +
                   lengthText(maximumPdfPaperMm) + " mm a side, as most readers open)"};
  }
  const double paperShorter = std::min(setup.paper.widthMm, setup.paper.heightMm);
  if (setup.marginMm * 3 > paperShorter) {
    return Refusal{"the margin of " + lengthText(setup.marginMm) +
                   " mm is more than a third of the paper's shorter side (" +
                   lengthText(paperShorter) + " mm on " + setup.paper.name + ")"};
  }
  const double printableShorter = std::min(area.width, area.height);
  if (setup.overlapMm * 3 > printableShorter) {
    return Refusal{"the overlap of " + lengthText(setup.overlapMm) +
                   " mm is more than a third of the printable page's shorter side (" +
                   lengthText(printableShorter) + " mm on " + setup.paper.name + ")"};
  }
  if (area.width >= inchSquareMm + 70 && area.height >= 2 * setup.overlapMm + 60) return setup;
  return Refusal{"the paper " + setup.paper.name +
                 " is too small for the template with a margin of " +
                 lengthText(setup.marginMm) + " mm and an overlap of " +
                 lengthText(setup.overlapMm) + " mm"};
}

TemplateResult<Tiling> tilePdfPages(const GoreTemplate& gore, const PageSetup& setup) {
  const TemplateResult<PageSetup> accepted = acceptPdfPaper(setup);
  if (!accepted) return accepted.refusal();
  const Sheet sheet = pdfSheet(gore);
  // What the strips should miss: the centre line with the ticks and their
  // labels beside it, the base's corners, the apex and the base.
  const Extent cut = extentOf(gore.cut);
  const SheetPoint apex = sheet.at(gore.centre.to), base = sheet.at(gore.centre.from);
  KeepClear keep;
  keep.xs = {base.x, sheet.at({cut.uMin, cut.vMin}).x, sheet.at({cut.uMin, cut.vMax}).x};
  if (!gore.tickLabels.empty()) {
    const PatternText& label = gore.tickLabels.front();
    keep.xs.push_back(sheet.at(label.at).x + textWidth(label.text, label.size));
  }
  keep.ys = {apex.y, base.y, sheet.at({cut.uMin, 0}).y};
  const Tiling tiling = tileSheet({sheet.width(), sheet.height()}, drawingArea(setup),
                                  setup.overlapMm, keep);
  if (tiling.pages() > maximumPdfPages) {
    return Refusal{"the template would take " + std::to_string(tiling.pages()) + " pages of " +
                   setup.paper.name + " (at most " + std::to_string(maximumPdfPages) + ")"};
  }
  return tiling;
}

int drawPdfPages(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling,
                 PageDrawing& d) {
  const PlannedPdf planned = planPdf(gore, setup, tiling);
  const PatternPages& pages = planned.pages;
  const int total = planned.total();
  int number = 0;
  if (planned.titlePage) drawTitlePage(d, pages, ++number, total);
  for (const PlannedPage& page : pages.plan.pages) {
    drawPatternPage(d, pages, page, total, page.number == 1 ? &planned.first : nullptr);
    ++number;
  }
  drawFabricPage(d, gore, setup, ++number, total);
  return number;
}

std::string drawPdfPagesReport(const GoreTemplate& gore, const PageSetup& setup,
                               const Tiling& tiling, PageDrawing& drawing) {
  return pagesOf(setup, drawPdfPages(gore, setup, tiling, drawing));
}

int countPdfPages(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling) {
  return planPdf(gore, setup, tiling).total();
}

std::string describePdfPages(const GoreTemplate& gore, const PageSetup& setup,
                             const Tiling& tiling) {
  return pagesOf(setup, countPdfPages(gore, setup, tiling));
}

}  // namespace canopex::templates
