/*
 * Draws one page with the card, the title block and the map, placing the card first so that the
 * title gets a place in the space still free.
 */
#include "template/pdf/title_page.h"

#include "template/pdf/page_card.h"
#include "template/pdf/page_map.h"
#include "template/pdf/page_title.h"

namespace canopex::templates {

void drawTitlePage(PageDrawing& d, const PatternPages& pages, int number, int total) {
  const PageSetup& setup = pages.setup;
  const GoreTemplate& gore = pages.gore;
  const double m = setup.marginMm;
  const SheetSize area = pages.tiling.area;
  d.beginPage(setup.paper.widthMm, setup.paper.heightMm);
  FreeSpace space({m, m, m + area.width, m + area.height}, 2, 1.5);
  const Card card = pageCard(gore, number, total, "title and map of the pages", false, false);
  bool cardStacked = false;
  // A card without a place is left out, and the page goes on.
  if (const auto box = placeCard(space, card, cardStacked)) drawCard(d, card, *box, cardStacked);
  const auto title =
      space.place(titleWidth(gore.titleLines), titleHeight(gore.titleLines), Corner::TopLeft);
  if (title) drawTitle(d, gore.titleLines, title->left, title->top);
  const double below = title ? title->bottom + 4 : m;
  // The map starts 4 mm below the title, or at the top margin without one, and its height leaves
  // the scale square's side plus 8 mm free above the bottom margin.
  const MapSize size = mapSize(pages.tiling, pages.plan, area.width,
                               m + area.height - below - inchSquareMm - 8, true);
  drawMap(d, pages.tiling, pages.plan, pages.laid, size, m, below);
  d.endPage();
}

}  // namespace canopex::templates
