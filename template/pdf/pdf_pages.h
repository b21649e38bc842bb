#pragma once
// The PDF's pages: the sheet at 100 % tiled over pages of the paper in force,
// each page with its overlap strips and their alignment marks, its label and a
// 50 mm scale square; the first page also carries the title block and a map of
// the pages. Drawn through a PageDrawing, whatever makes the file.
#include "template/geometry/tiling.h"
#include "template/gore_template.h"
#include "template/pdf/page_drawing.h"
#include "template/template_format.h"
#include "template/template_result.h"

namespace canopex {

// The setup, or refused when the paper is too small for a page's drawing
// area and footer with this margin and overlap.
TemplateResult<PageSetup> acceptPdfPaper(const PageSetup& setup);

// How the sheet lies on the pages; refused beyond `maximumPdfPages`.
inline constexpr int maximumPdfPages = 2000;
TemplateResult<Tiling> tilePdfPages(const GoreTemplate& gore, const PageSetup& setup);

// Every page of the tiling, in order.
void drawPdfPages(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling,
                  PageDrawing& drawing);

}  // namespace canopex
