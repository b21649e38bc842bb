#pragma once
// The map of the PDF's pages: the cut line and each kept page's window over
// the whole sheet, in small, with its number; the pages left out are gaps.
#include "template/drawing.h"
#include "template/geometry/label_placement.h"
#include "template/geometry/page_plan.h"
#include "template/geometry/tiling.h"

namespace canopex::templates {

struct MapSize {
  double scale, width, height;
};

// As large as a legible number in each window needs, or 60 mm when that is
// larger; on a page of its own (`mustFit`) as large as the room there.
MapSize mapSize(const Tiling& t, const PagePlan& plan, double fitWidth, double fitHeight,
                bool mustFit);

// The map with its top left corner at (x, y).
void drawMap(PageDrawing& d, const Tiling& t, const PagePlan& plan, const LaidOut& laid,
             const MapSize& size, double x, double y);

}  // namespace canopex::templates
