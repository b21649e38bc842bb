#pragma once
// The PDF's last page: the gores laid out on the fabric, to the scale that the
// room below the notes on the nesting leaves, with the page's card.
#include "template/drawing.h"
#include "template/gore_template.h"
#include "template/template_format.h"

namespace canopex::templates {

void drawFabricPage(PageDrawing& d, const GoreTemplate& gore, const PageSetup& setup,
                    int number, int total);

}  // namespace canopex::templates
