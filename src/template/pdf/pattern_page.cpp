#include "template/pdf/pattern_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "template/geometry/segment_clip.h"
#include "template/pattern_styles.h"
#include "template/pattern_text_box.h"
#include "template/pdf/page_title.h"
#include "template/text_metrics.h"

namespace canopex::templates {

namespace {

constexpr Colour stripGrey = Colour::grey(0.9);

// A window of the upright sheet, widened a little so that line ends and text
// that reach into it are drawn too. Only what meets a page's window goes into
// that page, which keeps a many-page PDF small and quick to write.
struct Window {
  double left, top, right, bottom;
  bool meets(SheetPoint a, SheetPoint b) const {
    return std::max(a.x, b.x) >= left && std::min(a.x, b.x) <= right && std::max(a.y, b.y) >= top &&
           std::min(a.y, b.y) <= bottom;
  }
};

void moveTo(PageDrawing& d, SheetPoint p) { d.moveTo(p.x, p.y); }
void lineTo(PageDrawing& d, SheetPoint p) { d.lineTo(p.x, p.y); }

// The part of the edge from a to b inside the window, as the parameters t0 and
// t1 along it; false when none is.
bool clipped(SheetPoint a, SheetPoint b, const Window& w, double& t0, double& t1) {
  return clipSegment({a.x, a.y}, {b.x, b.y}, {w.left, w.top, w.right, w.bottom}, t0, t1);
}

// Where a clipped line starts: a whole number of the dash pattern's periods
// from its own start, so that each page's dashes fall where the whole line's
// would (and a long line is not dashed beyond the page).
SheetPoint dashedStart(SheetPoint a, SheetPoint b, double t0, double period) {
  if (t0 <= 0) return a;
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length == 0) return a;
  const double along = period > 0 ? std::floor(t0 * length / period) * period : t0 * length;
  return {a.x + (b.x - a.x) * along / length, a.y + (b.y - a.y) * along / length};
}

IndexBox indexBox(const Window& w) { return {w.left, w.top, w.right, w.bottom}; }

// The parts of a closed outline inside the window, each edge cut down to it:
// of the edges `near` it (in their order), all that meet it.
void outlinePath(PageDrawing& d, const Sheet& sheet, const Polygon& polygon, const Window& window,
                 const std::vector<std::size_t>& near, double period = 0) {
  bool drawing = false;
  std::size_t next = 0;  // the edge after the one drawn last
  for (const std::size_t i : near) {
    // An edge between that met nothing breaks the line, as its clipping would.
    if (i != next) drawing = false;
    next = i + 1;
    const SheetPoint a = sheet.at(polygon[i]);
    const SheetPoint b = sheet.at(polygon[(i + 1) % polygon.size()]);
    double t0 = 0, t1 = 1;
    if (!clipped(a, b, window, t0, t1)) {
      drawing = false;
      continue;
    }
    if (!drawing || t0 > 0) moveTo(d, dashedStart(a, b, t0, period));
    lineTo(d, {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1});
    drawing = t1 >= 1;
  }
}

void segment(PageDrawing& d, const Sheet& sheet, const PatternLine& line, const Window& window,
             double period = 0) {
  const SheetPoint a = sheet.at(line.from), b = sheet.at(line.to);
  double t0 = 0, t1 = 1;
  if (!clipped(a, b, window, t0, t1)) return;
  moveTo(d, dashedStart(a, b, t0, period));
  lineTo(d, {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1});
}

// A text only where the page shows all of it: text is never laid across a
// page's edge (see layOut), so one wholly outside is left out, not clipped.
void patternText(PageDrawing& d, const Sheet& sheet, const PatternText& label,
                 const Window& page) {
  const SheetPoint p = sheet.at(label.at);
  if (label.angle == 0) {
    const double width = textWidth(label.text, label.size);
    const bool inside = p.x >= page.left && p.x + width <= page.right &&
                        p.y - label.size >= page.top && p.y + label.size / 4 <= page.bottom;
    if (inside) d.text(p.x, p.y, label.size, label.text);
    return;
  }
  for (const PlanePoint corner : textCorners(label)) {
    const SheetPoint q = sheet.at(corner);
    if (q.x < page.left || q.x > page.right || q.y < page.top || q.y > page.bottom) return;
  }
  // The sheet's y runs down: a text that reads up from +v turns back.
  d.save();
  d.translate(p.x, p.y);
  d.rotate(-label.angle);
  d.text(0, 0, label.size, label.text);
  d.restore();
}

// The sheet itself, in its upright millimetres, as far as it meets the window:
// the outlines, the centre line with its grain arrow, ticks, notches and the
// tick labels. The title block is not drawn across the pages: it has a place
// of its own.
void drawSheet(PageDrawing& d, const PatternPages& pages, const Sheet& sheet,
               const Window& window, const Window& page) {
  const GoreTemplate& gore = pages.gore;
  const LaidOut& laid = pages.laid;
  const IndexBox near = indexBox(window);
  d.lineJoin(LineJoin::Miter);
  useStyle(d, cutLine);
  outlinePath(d, sheet, gore.cut, window, pages.cutEdges.meeting(near));
  d.stroke();
  useStyle(d, sewingLine);
  outlinePath(d, sheet, gore.sewing, window, pages.sewingEdges.meeting(near), sewingLine.period());
  d.stroke();
  useStyle(d, centreLine);
  segment(d, sheet, gore.centre, window, centreLine.period());
  d.stroke();
  useStyle(d, markLine);
  d.lineCap(LineCap::Round);
  for (const auto& line : gore.grainArrow) segment(d, sheet, line, window);
  for (const std::size_t i : pages.ticks.meeting(near)) segment(d, sheet, gore.ticks[i], window);
  for (const std::size_t i : pages.notches.meeting(near)) {
    const Polygon& notch = gore.notches[i];
    std::vector<std::size_t> all(notch.size());
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
    outlinePath(d, sheet, notch, window, all);
  }
  d.stroke();
  d.lineCap(LineCap::Butt);
  if (laid.grain) patternText(d, sheet, *laid.grain, page);
  for (const auto& label : laid.labels) patternText(d, sheet, label, page);
}

// A page's window on the upright sheet, with `spare` mm all round.
Window uprightWindow(const Tiling& tiling, const Sheet& sheet, double left, double top,
                     double spare) {
  const double right = left + tiling.area.width, bottom = top + tiling.area.height;
  if (!tiling.turned) return {left - spare, top - spare, right + spare, bottom + spare};
  // Laid out (x, y) is upright (y, height - x).
  return {top - spare, sheet.height() - right - spare, bottom + spare,
          sheet.height() - left + spare};
}

// The upright sheet drawn as laid out: (x, y) onto (height - y, x).
void turnToLaidOut(PageDrawing& d, const Tiling& tiling, const Sheet& sheet) {
  if (!tiling.turned) return;
  d.translate(sheet.height(), 0);
  d.quarterTurn();
}

// A mark: a circle with a cross, its name after it along the strip (down an
// upright strip, the text turned a quarter).
void drawMark(PageDrawing& d, const JoinMark& mark) {
  const double r = mark.radius, x = mark.centre.x, y = mark.centre.y;
  // The symbol, at the same place on many pages: a part that a PDF keeps once.
  char key[48];
  std::snprintf(key, sizeof key, "mark %a", r);
  d.part(key, x, y, [r](PageDrawing& on, double cx, double cy) {
    useStyle(on, markLine);
    on.circle(cx, cy, r * 0.6);
    on.moveTo(cx - r, cy);
    on.lineTo(cx + r, cy);
    on.moveTo(cx, cy - r);
    on.lineTo(cx, cy + r);
    on.stroke();
  });
  d.colour(markLine.colour);
  if (mark.upright) {
    d.save();
    d.translate(x - mark.textSize * 0.35, y + r + 0.5);
    d.quarterTurn();
    d.text(0, 0, mark.textSize, mark.name);
    d.restore();
  } else {
    d.text(x + r + 0.5, y + mark.textSize * 0.35, mark.textSize, mark.name);
  }
}

// The free space of a page in page millimetres: its drawing area less the
// strips it shares, the piece (inside and out) and everything laid out that
// meets the page.
FreeSpace pageSpace(const PatternPages& pages, const PlannedPage& page, bool insidePiece) {
  const PageSetup& setup = pages.setup;
  const Tiling& t = pages.tiling;
  const LaidOut& laid = pages.laid;
  const PagePlan& plan = pages.plan;
  const std::vector<std::size_t>& near = pages.near[page.row * t.columns + page.column];
  const double m = setup.marginMm, o = t.overlap;
  const SheetSize area = t.area;
  FreeSpace space({m, m, m + area.width, m + area.height}, 2, 1.5);
  if (page.left) space.takeBox({m, m, m + o, m + area.height});
  if (page.right) space.takeBox({m + area.width - o, m, m + area.width, m + area.height});
  if (page.top) space.takeBox({m, m, m + area.width, m + o});
  if (page.bottom) space.takeBox({m, m + area.height - o, m + area.width, m + area.height});
  const PageBox window = pageWindow(t, page.row, page.column);
  const double dx = m - window.left, dy = m - window.top;
  const auto onPage = [&](PagePoint p) { return PagePoint{p.x + dx, p.y + dy}; };
  const auto meets = [&](PagePoint a, PagePoint b) {
    return std::max(a.x, b.x) >= window.left - 2 && std::min(a.x, b.x) <= window.right + 2 &&
           std::max(a.y, b.y) >= window.top - 2 && std::min(a.y, b.y) <= window.bottom + 2;
  };
  if (!insidePiece) {
    std::vector<PagePoint> piece;
    for (const PagePoint p : laid.piece) piece.push_back(onPage(p));
    space.takeInside(piece);
  } else {
    for (std::size_t i = 0; i < laid.piece.size(); ++i) {
      const PagePoint a = laid.piece[i], b = laid.piece[(i + 1) % laid.piece.size()];
      if (meets(a, b)) space.takeLine(onPage(a), onPage(b));
    }
  }
  for (const std::size_t i : near) {
    const PlanLine& line = laid.lines[i];
    if (meets(line.from, line.to)) space.takeLine(onPage(line.from), onPage(line.to));
  }
  const std::size_t at = static_cast<std::size_t>(page.row) * t.columns + page.column;
  for (const std::size_t i : pages.nearLabels[at]) {
    const PageBox& box = laid.labelBoxes[i];
    space.takeBox({box.left + dx, box.top + dy, box.right + dx, box.bottom + dy});
  }
  for (const std::size_t i : pages.nearMarks[at]) {
    const PageBox& b = plan.marks[i].box;
    space.takeBox({b.left + dx, b.top + dy, b.right + dx, b.bottom + dy});
  }
  return space;
}

Card patternCard(const PatternPages& pages, const PlannedPage& page, int total) {
  const bool joins = page.left || page.right || page.top || page.bottom;
  Card card = pageCard(pages.gore, page.number, total,
                       "row " + std::to_string(page.row + 1) + ", column " +
                           std::to_string(page.column + 1),
                       joins, page.trimLeft() || page.trimTop());
  // What the ticks' labels measure, before the last line.
  card.lines.insert(card.lines.end() - 1,
                    {"Ticks: x = distance from the base", "along the centre line."});
  return card;
}

}  // namespace

Sheet pdfSheet(const GoreTemplate& gore) { return {extentOf(gore.cut), 2}; }

namespace {

// Within a page's free space what is taken keeps 1.5 mm clear around it.
constexpr double pageReach = 2;

void planMarks(PatternPages& pages, int firstNumber, bool firstPageOnly) {
  pages.plan = planPages(pages.tiling, pages.laid.piece, pages.laid.lines, pages.laid.labelBoxes,
                         firstNumber, firstPageOnly);
  std::vector<PageBox> boxes;
  boxes.reserve(pages.plan.marks.size());
  for (const JoinMark& mark : pages.plan.marks) boxes.push_back(mark.box);
  pages.nearMarks = boxesByWindow(pages.tiling, boxes, pageReach);
}

}  // namespace

void planPatternPages(PatternPages& pages, int firstNumber) {
  planMarks(pages, firstNumber, false);
}

PatternPages patternPages(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling,
                          bool firstPageOnly) {
  PatternPages pages{gore, setup, tiling, pdfSheet(gore), {}, {}, {}, {}, {}, {}, {}, {}, {}};
  pages.laid = layOut(gore, tiling, pages.sheet);
  planMarks(pages, 1, firstPageOnly);
  pages.near = linesByWindow(tiling, pages.laid.lines, 2);
  pages.nearLabels = boxesByWindow(tiling, pages.laid.labelBoxes, pageReach);
  // Cells about a third of a page: a page looks at a few of them.
  const double cell = std::max(10.0, std::min(tiling.area.width, tiling.area.height) / 3);
  const Sheet& sheet = pages.sheet;
  const auto boxOf = [&](PlanePoint p, PlanePoint q) {
    const SheetPoint a = sheet.at(p), b = sheet.at(q);
    return IndexBox{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  };
  const auto edgesOf = [&](const Polygon& polygon) {
    std::vector<IndexBox> boxes;
    boxes.reserve(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      boxes.push_back(boxOf(polygon[i], polygon[(i + 1) % polygon.size()]));
    }
    return BoxIndex(boxes, cell);
  };
  pages.cutEdges = edgesOf(gore.cut);
  pages.sewingEdges = edgesOf(gore.sewing);
  std::vector<IndexBox> boxes;
  for (const PatternLine& tick : gore.ticks) boxes.push_back(boxOf(tick.from, tick.to));
  pages.ticks = BoxIndex(boxes, cell);
  boxes.clear();
  for (const Polygon& notch : gore.notches) {
    IndexBox box = boxOf(notch.front(), notch.front());
    for (const PlanePoint& p : notch) {
      const IndexBox one = boxOf(p, p);
      box = {std::min(box.left, one.left), std::min(box.top, one.top),
             std::max(box.right, one.right), std::max(box.bottom, one.bottom)};
    }
    boxes.push_back(box);
  }
  pages.notches = BoxIndex(boxes, cell);
  return pages;
}

FirstPage placeFirstPage(const PatternPages& pages) {
  const GoreTemplate& gore = pages.gore;
  const SheetSize area = pages.tiling.area;
  FirstPage first;
  FreeSpace space = pageSpace(pages, pages.plan.pages.front(), false);
  // The most pages there can be: the pattern's, the title's and the fabric's.
  first.card = placeCard(space, patternCard(pages, pages.plan.pages.front(), pages.plan.count() + 2),
                         first.stacked);
  first.mapSize = mapSize(pages.tiling, pages.plan, area.width / 3, area.height / 3, false);
  if (first.card) {
    first.title = space.place(titleWidth(gore.titleLines), titleHeight(gore.titleLines),
                              Corner::TopLeft);
  }
  if (first.title) {
    first.map = space.place(first.mapSize.width, first.mapSize.height, Corner::TopRight);
  }
  return first;
}

void drawPatternPage(PageDrawing& d, const PatternPages& pages, const PlannedPage& page,
                     int total, const FirstPage* first) {
  const PageSetup& setup = pages.setup;
  const Tiling& tiling = pages.tiling;
  const Sheet& sheet = pages.sheet;
  const double m = setup.marginMm, o = setup.overlapMm;
  const SheetSize area = tiling.area;
  const PageBox window = pageWindow(tiling, page.row, page.column);
  const double left = window.left, top = window.top;
  d.beginPage(setup.paper.widthMm, setup.paper.heightMm);
  d.save();
  d.clipRectangle(m, m, area.width, area.height);
  // The strips this page shares with the neighbours that are printed, and
  // (last) its trim lines: the same on every page with the same neighbours,
  // parts that a PDF keeps once.
  const std::string sides = std::string(page.left ? "L" : "") + (page.right ? "R" : "") +
                            (page.top ? "T" : "") + (page.bottom ? "B" : "");
  d.part("strips " + sides, 0, 0, [&](PageDrawing& on, double, double) {
    on.colour(stripGrey);
    if (page.left) on.rectangle(m, m, o, area.height);
    if (page.right) on.rectangle(m + area.width - o, m, o, area.height);
    if (page.top) on.rectangle(m, m, area.width, o);
    if (page.bottom) on.rectangle(m, m + area.height - o, area.width, o);
    on.fill();
  });
  d.save();
  d.translate(m - left, m - top);
  d.save();
  turnToLaidOut(d, tiling, sheet);
  // Lines are drawn 5 mm beyond the window, for their ends and widths; text
  // only within it, by a hair.
  drawSheet(d, pages, sheet, uprightWindow(tiling, sheet, left, top, 5),
            uprightWindow(tiling, sheet, left, top, 0.05));
  d.restore();
  for (const std::size_t i : pages.nearMarks[page.row * tiling.columns + page.column]) {
    const JoinMark& mark = pages.plan.marks[i];
    const PageBox& b = mark.box;
    if (b.left >= left && b.right <= window.right && b.top >= top && b.bottom <= window.bottom) {
      drawMark(d, mark);
    }
  }
  d.restore();
  // The trim lines: the outer edges of the strips where this page lies over
  // its neighbour.
  d.part("trims " + sides, 0, 0, [&](PageDrawing& on, double, double) {
    useStyle(on, trimLine);
    on.lineCap(LineCap::Round);
    if (page.trimLeft()) {
      on.moveTo(m + trimLineInsetMm, m);
      on.lineTo(m + trimLineInsetMm, m + area.height);
    }
    if (page.trimTop()) {
      on.moveTo(m, m + trimLineInsetMm);
      on.lineTo(m + area.width, m + trimLineInsetMm);
    }
    on.stroke();
  });
  d.restore();

  const Card card = patternCard(pages, page, total);
  bool cardStacked = false;
  std::optional<PageBox> box;
  FreeSpace space = pageSpace(pages, page, false);
  if (first) {
    // Where it was placed before the title block and the map.
    box = first->card;
    cardStacked = first->stacked;
  } else {
    box = placeCard(space, card, cardStacked);
  }
  if (!box) {
    // A page that the piece fills: the card goes inside it, clear of lines.
    space = pageSpace(pages, page, true);
    box = placeCard(space, card, cardStacked);
  }
  if (box) drawCard(d, card, *box, cardStacked);
  if (first) {
    drawTitle(d, pages.gore.titleLines, first->title->left, first->title->top);
    drawMap(d, tiling, pages.plan, pages.laid, first->mapSize, first->map->left, first->map->top);
  }
  d.endPage();
}

}  // namespace canopex::templates
