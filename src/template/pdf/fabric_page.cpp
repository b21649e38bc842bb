/*
 * Draws one page with the gores laid out on the fabric, shrunk or enlarged to the room left. The
 * card and then the note claim boxes from the same free space, and the layout goes between the
 * note's bottom and the card's top. When the gores do not fit the fabric, the layout is left out.
 */
#include "template/pdf/fabric_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "template/fabric_layout_drawing.h"
#include "template/fabric_layout_text.h"
#include "template/geometry/free_space.h"
#include "template/pdf/page_card.h"
#include "template/pdf/page_title.h"

namespace canopex::templates {

void drawFabricPage(PageDrawing& d, const GoreTemplate& gore, const PageSetup& setup,
                    int number, int total) {
  const double m = setup.marginMm;
  const double width = setup.paper.widthMm - 2 * m, height = setup.paper.heightMm - 2 * m;
  d.beginPage(setup.paper.widthMm, setup.paper.heightMm);
  FreeSpace space({m, m, m + width, m + height}, 2, 1.5);
  const Card card = pageCard(gore, number, total, "the gores on the fabric", false, false);
  bool cardStacked = false;
  const auto cardBox = placeCard(space, card, cardStacked);
  if (cardBox) drawCard(d, card, *cardBox, cardStacked);
  const std::vector<std::string> note = nestingNote(gore.fabric);
  const auto noteBox =
      space.place(width, 4.5 * static_cast<double>(note.size()) + 2, Corner::TopLeft);
  drawTitle(d, note, m, m);
  const FabricLayout& fabric = gore.fabric;
  if (fabric.fits) {
    const double top = (noteBox ? noteBox->bottom : m + 30) + 4 + fabricFrameBeforeMm;
    const double bottom = cardBox ? cardBox->top - 4 : m + height;
    const double across = width - 2 * fabricFrameBesideMm;
    // The smaller ratio keeps both directions inside: 180 by 200 left for a fabric of 1500 by 4000
    // gives 0.12 and 0.05, so 0.05 is used.
    const double scale = std::min(across / fabric.fabricWidth, (bottom - top) / fabric.length);
    // Zero or negative when note and card leave no height between them.
    if (scale > 0) {
      d.save();
      d.translate(m + fabricFrameBesideMm + (across - scale * fabric.fabricWidth) / 2, top);
      d.scale(scale);
      drawFabricLayout(d, fabric, gore.cut, scale);
      d.restore();
    }
  }
  d.endPage();
}

}  // namespace canopex::templates
