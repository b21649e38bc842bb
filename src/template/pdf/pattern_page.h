#pragma once
// The PDF's pages of the pattern: each shows its window of the laid-out sheet
// at 100 %, the strips it shares with its neighbours and their marks, a trim
// line where it lies over a neighbour, and its card in free space beside the
// gore (or inside it, clear of every line, where the gore fills the page).
// Page 1 has the title block and the map too when it has room for them.
#include <cstddef>
#include <optional>
#include <vector>

#include "template/drawing.h"
#include "template/geometry/box_index.h"
#include "template/geometry/free_space.h"
#include "template/geometry/label_placement.h"
#include "template/geometry/page_plan.h"
#include "template/geometry/tiling.h"
#include "template/gore_template.h"
#include "template/pdf/page_card.h"
#include "template/pdf/page_map.h"
#include "template/sheet.h"
#include "template/template_format.h"

namespace canopex::templates {

// The sheet as the pages show it: the cut piece with a 2 mm border. The title
// block has a place of its own on the pages, so it adds nothing to the sheet.
Sheet pdfSheet(const GoreTemplate& gore);

// What every page of the pattern draws from, worked out once.
struct PatternPages {
  const GoreTemplate& gore;
  const PageSetup& setup;
  const Tiling& tiling;
  Sheet sheet;
  LaidOut laid;
  PagePlan plan;
  std::vector<std::vector<std::size_t>> near;  // each window's lines
  // Each window's label boxes and the plan's marks that may meet it.
  std::vector<std::vector<std::size_t>> nearLabels, nearMarks;
  // On the upright sheet: the outlines' edges, the ticks and the notches, so
  // that each page draws only those that may meet it.
  BoxIndex cutEdges, sewingEdges, ticks, notches;
};
// With `firstPageOnly`, the plan marks only the strips that page 1 may meet:
// enough for placeFirstPage, not for drawing the pages.
PatternPages patternPages(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling,
                          bool firstPageOnly = false);
// The plan made again, every strip marked, the pages numbered from `firstNumber`.
void planPatternPages(PatternPages& pages, int firstNumber);

// Page 1's card, placed first, as wide as it can come out, then the title
// block and the map in the room left; `fits` when all three found room.
struct FirstPage {
  std::optional<PageBox> card;
  bool stacked = false;
  std::optional<PageBox> title, map;
  MapSize mapSize{};
  bool fits() const { return card && title && map; }
};
FirstPage placeFirstPage(const PatternPages& pages);

// A page of the pattern, one of `total`; page 1 with `first` when it fits.
void drawPatternPage(PageDrawing& d, const PatternPages& pages, const PlannedPage& page,
                     int total, const FirstPage* first);

}  // namespace canopex::templates
