#pragma once
// The PDF's pages: the sheet at 100 % tiled over pages of the paper in force,
// only the pages that hold some of the cut piece. Each page has the strips it
// shares with its neighbours, their marks named by the two pages, a trim line
// where it lies over a neighbour, and a card in free space: the 50 mm scale
// square, what the page belongs to, how to join it and the legend. The title
// block and the map of the pages go on page 1 when it has room, else on a page
// of their own; the layout on the fabric is the last page. Drawn through a
// PageDrawing, whatever makes the file.
#include <string>

#include "template/geometry/tiling.h"
#include "template/gore_template.h"
#include "template/drawing.h"
#include "template/template_format.h"
#include "template/template_result.h"

namespace canopex::templates {

// The setup, or refused when the paper is larger than readers open, too small
// for a page's card with this margin and overlap, or when the margin or the
// overlap is more than a third of the page's shorter side.
inline constexpr double maximumPdfPaperMm = 5080;
TemplateResult<PageSetup> acceptPdfPaper(const PageSetup& setup);

// How the sheet lies on the pages; refused beyond `maximumPdfPages`.
inline constexpr int maximumPdfPages = 2000;
TemplateResult<Tiling> tilePdfPages(const GoreTemplate& gore, const PageSetup& setup);

// Every page, in order; gives the count of pages drawn.
int drawPdfPages(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling,
                 PageDrawing& drawing);

// Every page drawn as drawPdfPages draws them, and what the run says of them:
// "1 page of A4", "6 pages of A4".
std::string drawPdfPagesReport(const GoreTemplate& gore, const PageSetup& setup,
                               const Tiling& tiling, PageDrawing& drawing);

// The count of pages that drawPdfPages draws, and the words drawPdfPagesReport
// gives it, from the pages' plan alone: nothing is drawn (a large canopy's
// hundreds of pages take a while to draw).
int countPdfPages(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling);
std::string describePdfPages(const GoreTemplate& gore, const PageSetup& setup,
                             const Tiling& tiling);

}  // namespace canopex::templates
