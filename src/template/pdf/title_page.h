#pragma once
// The PDF's page of the title block and the map of the pages, for when page 1
// has no room for them: the map as large as the room below the title.
#include "template/drawing.h"
#include "template/pdf/pattern_page.h"

namespace canopex::templates {

void drawTitlePage(PageDrawing& d, const PatternPages& pages, int number, int total);

}  // namespace canopex::templates
