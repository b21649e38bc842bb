// The labels laid on the pages: none under the trim line just inside a page's
// left or top edge, none across a page's edge, and one moved off an edge clear
// of every line on the piece.
#include "template/geometry/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "template/geometry/label_room.h"
#include "template/paper/paper.h"
#include "template/pattern_text_box.h"
#include "template/pdf/pattern_page.h"
#include "template/pdf/pdf_pages.h"
#include "tests/support/canopy_values.h"

namespace canopex::templates {
namespace {

using testing_support::canopyFor;

struct PlacementCase {
  float diameter, gores, spacing;
  const char* paper;
};

// Each label that the pages moved from where the gore put it lies clear of
// every line on the piece; the count of them.
int movedLabelsClearOfLines(const GoreTemplate& gore, const LaidOut& laid) {
  std::vector<PatternText> given = gore.tickLabels;
  given.insert(given.end(), gore.allowanceLabels.begin(), gore.allowanceLabels.end());
  const std::vector<PatternLine> lines = linesOf(gore);
  int moved = 0;
  for (const PatternText& label : laid.labels) {
    const auto was = std::find_if(given.begin(), given.end(),
                                  [&](const PatternText& g) { return g.text == label.text; });
    EXPECT_NE(was, given.end()) << label.text;
    if (was == given.end()) continue;
    // Turned over, a label keeps its box with its corners the other way round.
    const auto box = textCorners(label), before = textCorners(*was);
    const bool same = std::any_of(box.begin(), box.end(), [&](PlanePoint p) {
      return std::any_of(before.begin(), before.end(), [&](PlanePoint q) {
        return std::abs(p.u - q.u) < 1e-9 && std::abs(p.v - q.v) < 1e-9;
      });
    });
    if (same) continue;
    ++moved;
    for (const PatternLine& line : lines) {
      EXPECT_GE(distanceToBox(line.from, line.to, box), 0.5) << label.text;
    }
  }
  return moved;
}

TEST(LabelPlacement, ClearOfPageEdgesTrimLinesAndLines) {
  // The first two with a tick just inside a page's left edge.
  for (const PlacementCase& c :
       {PlacementCase{90, 9, 5, "legal"}, PlacementCase{180, 6, 2.5, "letter"},
        PlacementCase{100, 7, 2.5, "a4"}, PlacementCase{80, 6, 7.5, "a4"},
        PlacementCase{15, 20, 2.5, "letter"}}) {
    SCOPED_TRACE(std::to_string(c.diameter) + " " + c.paper);
    const GoreTemplate gore = *makeGoreTemplate(canopyFor(c.diameter, c.gores, c.spacing), {});
    const PageSetup setup{*paperNamed(c.paper), 10, 10};
    const TemplateResult<Tiling> tiling = tilePdfPages(gore, setup);
    ASSERT_TRUE(tiling) << tiling.refusal().reason;
    const Tiling& t = *tiling;
    const LaidOut laid = layOut(gore, t, pdfSheet(gore));
    ASSERT_FALSE(laid.labels.empty());
    // The trim line's ink runs from 0.15 to 0.45 mm inside the edge.
    const double trim = 0.45;
    for (const PageBox& box : laid.labelBoxes) {
      for (int column = 0; column < t.columns; ++column) {
        const double x = t.windowLeft(column), right = x + t.area.width;
        EXPECT_TRUE(box.right <= x || box.left >= x + trim) << box.left << " by " << x;
        EXPECT_TRUE(box.right <= right || box.left >= right) << box.left << " by " << right;
      }
      for (int row = 0; row < t.rows; ++row) {
        const double y = t.windowTop(row), bottom = y + t.area.height;
        EXPECT_TRUE(box.bottom <= y || box.top >= y + trim) << box.top << " by " << y;
        EXPECT_TRUE(box.bottom <= bottom || box.top >= bottom) << box.top << " by " << bottom;
      }
    }
    movedLabelsClearOfLines(gore, laid);
  }
}

// A hem of 5 mm holds its label with little to spare: moved off a page's
// edge by its own size it would cross the sewing line or the cut line, and is
// moved less or left out. The windows are slid a quarter of a millimetre at a
// time over the base, so that an edge crosses the hem's label.
TEST(LabelPlacement, AMovedLabelStaysClearOfTheLines) {
  TemplateOptions options;
  options.allowances = {5, 5, 5};
  const GoreTemplate gore = *makeGoreTemplate(canopyFor(80, 6, 7.5), options);
  const TemplateResult<Tiling> tiling = tilePdfPages(gore, {*paperNamed("a4"), 10, 10});
  ASSERT_TRUE(tiling) << tiling.refusal().reason;
  int moved = 0;
  bool hemMissing = false;
  for (double shift = 0; shift < 12; shift += 0.25) {
    Tiling t = *tiling;
    // The first window's left edge (along the gore, the sheet being turned)
    // from the sheet's start to past the hem's band.
    ASSERT_TRUE(t.turned);
    t.originLeft = -shift;
    const LaidOut laid = layOut(gore, t, pdfSheet(gore));
    moved += movedLabelsClearOfLines(gore, laid);
    hemMissing = hemMissing || std::none_of(laid.labels.begin(), laid.labels.end(),
                                            [](const PatternText& l) { return l.text == "hem 5 mm"; });
  }
  EXPECT_GT(moved, 0);
  EXPECT_TRUE(hemMissing) << "the hem's label, cut by an edge, was never left out";
}

}  // namespace
}  // namespace canopex::templates
