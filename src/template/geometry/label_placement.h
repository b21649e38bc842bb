#pragma once
// The sheet laid on the pages once for all of them: the cut line and every
// line on the laid-out sheet, and the texts placed where no page's edge or
// strip's edge cuts them, nor a page's trim line crosses them: the grain's
// name moved along its arrow, each other label moved by up to its own size (a
// tick's along the centre line, a seam's along its edge), clear of every line,
// or left out where it would lie on another label or a line. A label
// along an edge is turned over where the sheet is turned, to read from the
// left on the page.
#include <optional>
#include <vector>

#include "template/geometry/free_space.h"
#include "template/geometry/page_plan.h"
#include "template/geometry/tiling.h"
#include "template/gore_template.h"
#include "template/sheet.h"

namespace canopex::templates {

struct LaidOut {
  std::vector<PagePoint> piece;      // the cut line
  std::vector<PlanLine> lines;       // sewing line, centre, ticks, notches, grain
  std::vector<PatternText> labels;   // the tick and allowance labels that every page shows whole
  std::vector<PageBox> labelBoxes;   // theirs and the grain label's, laid out
  std::optional<PatternText> grain;  // the grain's name where every page shows it whole
  std::optional<PageBox> grainBox;   // its box, laid out
};

// The upright sheet `s` laid out as the tiling lays it: turned a quarter
// clockwise, the apex to the right, when the tiling is turned.
LaidOut layOut(const GoreTemplate& gore, const Tiling& t, const Sheet& s);

}  // namespace canopex::templates
