/*
 * Chooses the pages to print and places the alignment marks in the strips they share. planPages()
 * sorts the lines and the piece's edges by window, numbers the windows that the piece meets, and
 * only then looks for neighbours, since a page's right and lower neighbours are numbered after it.
 * Each strip is handled once, from the page to its left or above: markStrip() tells a FreeSpace
 * what is drawn there and asks it for two places. Lists by window are indexed by row * columns +
 * column, and a 0 in the grid of numbers means no page.
 */
#include "template/geometry/page_plan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "template/geometry/segment_clip.h"

namespace canopex::templates {

namespace {

bool inside(PagePoint p, const std::vector<PagePoint>& polygon) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PagePoint a = polygon[i], b = polygon[j];
    // Counts the edges to the right of p; an odd number means inside. Taking one end's y as above
    // and the other's as not above counts a corner shared by two edges once, and leaves out level
    // edges, which would divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Whether the segment meets the box.
bool meets(const PageBox& box, PagePoint a, PagePoint b) {
  double t0, t1;
  // Only the yes or no matters here; t0 and t1 are there because the call needs them.
  return clipSegment(a, b, box, t0, t1);
}

bool windowMeetsPiece(const PageBox& window, const std::vector<PagePoint>& piece) {
  if (piece.size() < 3) return false;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (meets(window, piece[i], piece[(i + 1) % piece.size()])) return true;
  }
  // No edge crosses it: the window lies wholly inside the piece, or outside.
  return inside({(window.left + window.right) / 2, (window.top + window.bottom) / 2}, piece);
}

// Two marks in the strip, near a third and two thirds of its length.
void markStrip(PagePlan& plan, const PageBox& strip, bool upright, const std::string& pair,
               const std::vector<PlanLine>& pieceEdges, const std::vector<std::size_t>& pieceNear,
               const std::vector<PlanLine>& lines, const std::vector<std::size_t>& near,
               const std::vector<PageBox>& boxes) {
  const double across = upright ? strip.width() : strip.height();
  // The symbol and the text shrink with the strip's width: 10 mm across gives a radius of 3 and a
  // text of 2.5, 6 mm a radius of 1.5 and the same text, 3 mm the least of both, 1 and 1.5.
  const double radius = std::clamp(across / 2 - 1.5, 1.0, 3.0);
  const double textSize = std::clamp(across - 2.5, 1.5, 2.5);
  const std::string names[2] = {pair + " A", pair + " B"};
  FreeSpace space(strip, 0.5, 0.75);
  for (const std::size_t i : pieceNear) space.takeLine(pieceEdges[i].from, pieceEdges[i].to);
  for (const std::size_t i : near) space.takeLine(lines[i].from, lines[i].to);
  for (const PageBox& box : boxes) {
    if (box.meets(strip)) space.takeBox(box);
  }
  for (int k = 0; k < 2; ++k) {
    // The symbol, then the name after it along the strip.
    const double nameLength = static_cast<double>(names[k].size()) * 0.6 * textSize;
    // Symbol, a gap of 1 mm and the name, whose letters are reckoned at 0.6 of the text size. "3|4
    // A" at 2.5 mm takes 7.5, so with a radius of 3 the mark is 14.5 long.
    const double length = 2 * radius + 1 + nameLength;
    const double share = k == 0 ? 1.0 / 3 : 2.0 / 3;
    const PagePoint target = upright ? PagePoint{(strip.left + strip.right) / 2,
                                                 strip.top + strip.height() * share}
                                     : PagePoint{strip.left + strip.width() * share,
                                                 (strip.top + strip.bottom) / 2};
    const double width = upright ? 2 * radius : length;
    const double height = upright ? length : 2 * radius;
    const auto box = space.placeNear(width, height, target);
    // A mark without room is left out and the other is still tried, so a strip may show B without
    // A.
    if (!box) continue;
    JoinMark mark;
    mark.box = *box;
    // The symbol stands at the start of the box, top or left, which leaves the rest of its length
    // to the name.
    mark.centre = upright ? PagePoint{(box->left + box->right) / 2, box->top + radius}
                          : PagePoint{box->left + radius, (box->top + box->bottom) / 2};
    mark.radius = radius;
    mark.upright = upright;
    mark.textSize = textSize;
    mark.name = names[k];
    plan.marks.push_back(mark);
  }
}

}  // namespace

PageBox pageWindow(const Tiling& tiling, int row, int column) {
  const double left = tiling.windowLeft(column), top = tiling.windowTop(row);
  return {left, top, left + tiling.area.width, top + tiling.area.height};
}

std::vector<std::vector<std::size_t>> linesByWindow(const Tiling& t,
                                                    const std::vector<PlanLine>& lines,
                                                    double reach) {
  const int rows = t.rows, columns = t.columns;
  std::vector<std::vector<std::size_t>> byWindow(static_cast<std::size_t>(rows) * columns);
  // Windows start one step apart, so the overlap must be smaller than the drawing area both ways,
  // or the divisions below have no meaning.
  const double stepX = t.area.width - t.overlap, stepY = t.area.height - t.overlap;
  // The windows that a coordinate range meets: window k spans k * step - origin
  // to that plus the area.
  const auto range = [](double from, double to, double step, double area, double origin, int n) {
    // The first window whose far end lies beyond `from`, and the last that starts at or before
    // `to`. With an area of 190, a step of 180 and no origin, 185 to 200 gives windows 0 and 1,
    // while 195 to 200 gives only 1.
    const int first = static_cast<int>(std::floor((from + origin - area) / step)) + 1;
    const int last = static_cast<int>(std::floor((to + origin) / step));
    // Held to the windows there are; a range wholly outside them ends with first above last, and
    // the loops below don't run.
    return std::pair{std::max(0, first), std::min(n - 1, last)};
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PlanLine& l = lines[i];
    // Goes by the line's bounding box, so a slanting line may also be listed for a window it
    // passes by. Callers must take the lists as candidates.
    const auto [c0, c1] = range(std::min(l.from.x, l.to.x) - reach, std::max(l.from.x, l.to.x) + reach,
                                stepX, t.area.width, t.originLeft, columns);
    const auto [r0, r1] = range(std::min(l.from.y, l.to.y) - reach, std::max(l.from.y, l.to.y) + reach,
                                stepY, t.area.height, t.originTop, rows);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) byWindow[r * columns + c].push_back(i);
    }
  }
  return byWindow;
}

std::vector<std::vector<std::size_t>> boxesByWindow(const Tiling& t,
                                                    const std::vector<PageBox>& boxes,
                                                    double reach) {
  std::vector<PlanLine> spans;
  spans.reserve(boxes.size());
  // The diagonal has the same bounding box as the box itself, and linesByWindow() looks at nothing
  // else.
  for (const PageBox& b : boxes) spans.push_back({{b.left, b.top}, {b.right, b.bottom}});
  return linesByWindow(t, spans, reach);
}

PagePlan planPages(const Tiling& tiling, const std::vector<PagePoint>& piece,
                   const std::vector<PlanLine>& lines, const std::vector<PageBox>& boxes,
                   int firstNumber, bool firstPageOnly) {
  PagePlan plan;
  // What a strip's free space can take lies within its clearance of the
  // strip, so a millimetre beyond its page's window.
  const auto near = linesByWindow(tiling, lines, 1);
  std::vector<PlanLine> pieceEdges;
  pieceEdges.reserve(piece.size());
  for (std::size_t i = 0; i < piece.size(); ++i) {
    pieceEdges.push_back({piece[i], piece[(i + 1) % piece.size()]});
  }
  const auto pieceNear = linesByWindow(tiling, pieceEdges, 1);
  const int rows = tiling.rows, columns = tiling.columns;
  std::vector<int> numbers(static_cast<std::size_t>(rows) * columns, 0);
  const auto numberAt = [&](int row, int column) {
    // Outside the grid counts as no page, so pages on its border need no case of their own.
    if (row < 0 || column < 0 || row >= rows || column >= columns) return 0;
    return numbers[row * columns + column];
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (!windowMeetsPiece(pageWindow(tiling, row, column), piece)) continue;
      // Numbers follow the kept pages, not the windows: from a first number of 2, the third page
      // kept is 4 however many windows were skipped. The count is read before the page is added,
      // here and in the next line alike.
      numbers[row * columns + column] = plan.count() + firstNumber;
      plan.pages.push_back({row, column, plan.count() + firstNumber});
    }
  }
  const double o = tiling.overlap;
  // A strip whose marks the first page may meet: what a page keeps clear
  // around a mark reaches a millimetre or two beyond it.
  const auto wanted = [&](const PageBox& strip) {
    // This limits the marks only; the pages and their neighbours are still planned in full.
    if (!firstPageOnly || plan.pages.empty()) return true;
    const double reach = 5;
    const PageBox first = pageWindow(tiling, plan.pages.front().row, plan.pages.front().column);
    return PageBox{strip.left - reach, strip.top - reach, strip.right + reach, strip.bottom + reach}
        .meets(first);
  };
  // `page` refers into plan.pages, so nothing may be added to that vector in this loop;
  // markStrip() adds to plan.marks alone.
  for (PlannedPage& page : plan.pages) {
    page.left = numberAt(page.row, page.column - 1) != 0;
    page.right = numberAt(page.row, page.column + 1) != 0;
    page.top = numberAt(page.row - 1, page.column) != 0;
    page.bottom = numberAt(page.row + 1, page.column) != 0;
    // Without an overlap there is no strip to mark, but the neighbours are already set above.
    if (o <= 0) continue;
    const PageBox window = pageWindow(tiling, page.row, page.column);
    // The strips towards the right and below, with the corners where four
    // pages meet left out.
    if (page.right) {
      const int other = numberAt(page.row, page.column + 1);
      // A window ending at 190 with an overlap of 10 gives a strip from 180 to 190, the same
      // ground as the first 10 mm of the page to the right. It lies inside this page's window, so
      // this page's lists are enough for it.
      const PageBox strip{window.right - o, window.top + (page.top ? o : 0), window.right,
                          window.bottom - (page.bottom ? o : 0)};
      if (wanted(strip)) {
        const std::size_t at = static_cast<std::size_t>(page.row) * columns + page.column;
        markStrip(plan, strip, true, std::to_string(page.number) + "|" + std::to_string(other),
                  pieceEdges, pieceNear[at], lines, near[at], boxes);
      }
    }
    if (page.bottom) {
      const int other = numberAt(page.row + 1, page.column);
      // Its left end needs page.left, so the four neighbours must be set before any strip is cut.
      const PageBox strip{window.left + (page.left ? o : 0), window.bottom - o,
                          window.right - (page.right ? o : 0), window.bottom};
      if (wanted(strip)) {
        const std::size_t at = static_cast<std::size_t>(page.row) * columns + page.column;
        markStrip(plan, strip, false, std::to_string(page.number) + "|" + std::to_string(other),
                  pieceEdges, pieceNear[at], lines, near[at], boxes);
      }
    }
  }
  return plan;
}

}  // namespace canopex::templates
