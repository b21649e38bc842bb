#include "template/pdf/pdf_pages.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "template/fabric_layout_text.h"
#include "template/geometry/free_space.h"
#include "template/geometry/page_plan.h"
#include "template/geometry/segment_clip.h"
#include "template/geometry/simplified_line.h"
#include "template/length_text.h"
#include "template/sheet.h"
#include "template/text_metrics.h"

namespace canopex {

namespace {

constexpr double scaleSquareMm = 50;
// The scale square's fill, a colour that nothing else on the page uses, so
// that the square can be found on a rendered page.
constexpr Colour squareFill{0.8, 0.9, 1.0};
constexpr Colour black{};
constexpr Colour sewingBlue{0.12, 0.31, 0.75};
constexpr Colour stripGrey = Colour::grey(0.9);
// The text of each page's card (label, method, legend) and its line pitch.
constexpr double cardSize = 2.5;
constexpr double cardPitch = 3.6;
// The smallest size at which the map's page numbers are drawn.
constexpr double mapNumberSize = 2.2;

// The line styles, told apart in black and white too: the cut line solid and
// widest, the sewing line dashed and thinner, the centre line dash-dot, the
// trim line dotted.
void cutStyle(PageDrawing& d) {
  d.colour(black);
  d.lineWidth(0.5);
  d.dash({});
}
constexpr double sewingPeriod = 3 + 1.5;
void sewingStyle(PageDrawing& d) {
  d.colour(sewingBlue);
  d.lineWidth(0.3);
  d.dash({3, 1.5});
}
constexpr double centrePeriod = 6 + 1.5 + 1 + 1.5;
void centreStyle(PageDrawing& d) {
  d.colour(black);
  d.lineWidth(0.25);
  d.dash({6, 1.5, 1, 1.5});
}
void markStyle(PageDrawing& d) {
  d.colour(black);
  d.lineWidth(0.25);
  d.dash({});
}
void trimStyle(PageDrawing& d) {
  d.colour(black);
  d.lineWidth(0.3);
  d.dash({0.6, 1.2});
}

SheetSize drawingArea(const PageSetup& setup) {
  const double m = setup.marginMm;
  return {setup.paper.widthMm - 2 * m, setup.paper.heightMm - 2 * m};
}

// The sheet as the pages show it: the cut piece with a 2 mm border. The title
// block has a place of its own on the pages, so it adds nothing to the sheet.
Sheet pdfSheet(const GoreTemplate& gore) { return {extentOf(gore.cut), 2}; }

// Where a point of the upright sheet lies on the sheet as laid on the pages:
// turned a quarter clockwise, the apex to the right.
PagePoint laidOut(const Tiling& tiling, const Sheet& sheet, PlanePoint p) {
  const SheetPoint s = sheet.at(p);
  if (!tiling.turned) return {s.x, s.y};
  return {sheet.height() - s.y, s.x};
}

PageBox boxAround(std::initializer_list<PagePoint> points) {
  PageBox box{1e300, 1e300, -1e300, -1e300};
  for (const PagePoint p : points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

// A text of the pattern on the laid-out sheet: from its base line up by its
// size, and a quarter of it below for the descenders.
PageBox laidOutTextBox(const Tiling& t, const Sheet& s, const PatternText& text) {
  const double w = textWidth(text.text, text.size);
  // Along +v the text reads; its height is along +u.
  const PlanePoint a = text.at;
  return boxAround({laidOut(t, s, {a.u - text.size / 4, a.v}), laidOut(t, s, {a.u + text.size, a.v}),
                    laidOut(t, s, {a.u - text.size / 4, a.v + w}),
                    laidOut(t, s, {a.u + text.size, a.v + w})});
}

// Everything the tiling lays out once for all pages.
struct LaidOut {
  std::vector<PagePoint> piece;      // the cut line
  std::vector<PlanLine> lines;       // sewing line, centre, ticks, notches, grain
  std::vector<PatternText> labels;   // the tick labels that every page shows whole
  std::vector<PageBox> labelBoxes;   // theirs and the grain label's, laid out
  PatternText grain;                 // the grain's name where every page shows it whole
};

// Whether the box straddles one of the lines where pages end or strips begin.
bool straddles(const PageBox& box, const Tiling& t) {
  constexpr double slack = 0.3;
  for (int c = 0; c < t.columns && c < 100000; ++c) {
    for (const double x : {t.windowLeft(c), t.windowLeft(c) + t.area.width}) {
      if (box.left < x + slack && box.right > x - slack) return true;
    }
  }
  for (int r = 0; r < t.rows && r < 100000; ++r) {
    for (const double y : {t.windowTop(r), t.windowTop(r) + t.area.height}) {
      if (box.top < y + slack && box.bottom > y - slack) return true;
    }
  }
  return false;
}

LaidOut layOut(const GoreTemplate& gore, const Tiling& t, const Sheet& s) {
  LaidOut laid;
  for (const PlanePoint& p : gore.cut) laid.piece.push_back(laidOut(t, s, p));
  const auto add = [&](const PatternLine& line) {
    laid.lines.push_back({laidOut(t, s, line.from), laidOut(t, s, line.to)});
  };
  for (std::size_t i = 0; i < gore.sewing.size(); ++i) {
    add({gore.sewing[i], gore.sewing[(i + 1) % gore.sewing.size()]});
  }
  add(gore.centre);
  for (const auto& line : gore.grainArrow) add(line);
  for (const auto& line : gore.ticks) add(line);
  for (const Polygon& notch : gore.notches) {
    for (std::size_t i = 0; i < notch.size(); ++i) add({notch[i], notch[(i + 1) % notch.size()]});
  }
  // The grain's name, moved along the arrow where an edge would cut it.
  laid.grain = gore.grainLabel;
  for (double shift = 0; shift <= 20; shift += 0.25) {
    PatternText moved = gore.grainLabel;
    moved.at.u -= shift;
    if (!straddles(laidOutTextBox(t, s, moved), t)) {
      laid.grain = moved;
      break;
    }
  }
  laid.labelBoxes.push_back(laidOutTextBox(t, s, laid.grain));
  // A tick label that a page's edge or a strip's edge would cut is moved
  // along the centre line by up to its own size, to lie wholly on one side;
  // where that would put it on another label, it is left out.
  for (const PatternText& label : gore.tickLabels) {
    std::optional<PatternText> placed;
    for (double shift = 0; shift <= label.size && !placed; shift += 0.25) {
      for (const double sign : {1.0, -1.0}) {
        PatternText moved = label;
        moved.at.u += sign * shift;
        const PageBox box = laidOutTextBox(t, s, moved);
        if (straddles(box, t)) continue;
        // The labels follow the centre line up: only the last few and the
        // grain's name can be in the way.
        const std::size_t from = laid.labelBoxes.size() > 4 ? laid.labelBoxes.size() - 4 : 0;
        const bool crowded =
            laid.labelBoxes.front().meets(box) ||
            std::any_of(laid.labelBoxes.begin() + static_cast<std::ptrdiff_t>(from),
                        laid.labelBoxes.end(), [&](const PageBox& other) { return other.meets(box); });
        if (crowded) continue;
        placed = moved;
        break;
      }
    }
    if (!placed) continue;
    laid.labels.push_back(*placed);
    laid.labelBoxes.push_back(laidOutTextBox(t, s, *placed));
  }
  return laid;
}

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
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length == 0 || t0 <= 0) return a;
  const double along = period > 0 ? std::floor(t0 * length / period) * period : t0 * length;
  return {a.x + (b.x - a.x) * along / length, a.y + (b.y - a.y) * along / length};
}

// The parts of a closed outline inside the window, each edge cut down to it.
void outlinePath(PageDrawing& d, const Sheet& sheet, const Polygon& polygon, const Window& window,
                 double period = 0) {
  bool drawing = false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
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
  const double width = textWidth(label.text, label.size);
  const bool inside = p.x >= page.left && p.x + width <= page.right &&
                      p.y - label.size >= page.top && p.y + label.size / 4 <= page.bottom;
  if (inside) d.text(p.x, p.y, label.size, label.text);
}

// The sheet itself, in its upright millimetres, as far as it meets the window:
// the outlines, the centre line with its grain arrow, ticks, notches and the
// tick labels. The title block is not drawn across the pages: it has a place
// of its own.
void drawSheet(PageDrawing& d, const GoreTemplate& gore, const LaidOut& laid, const Sheet& sheet,
               const Window& window, const Window& page) {
  d.lineJoin(LineJoin::Miter);
  cutStyle(d);
  outlinePath(d, sheet, gore.cut, window);
  d.stroke();
  sewingStyle(d);
  outlinePath(d, sheet, gore.sewing, window, sewingPeriod);
  d.stroke();
  centreStyle(d);
  segment(d, sheet, gore.centre, window, centrePeriod);
  d.stroke();
  markStyle(d);
  d.lineCap(LineCap::Round);
  for (const auto& line : gore.grainArrow) segment(d, sheet, line, window);
  for (const auto& tick : gore.ticks) segment(d, sheet, tick, window);
  for (const Polygon& notch : gore.notches) outlinePath(d, sheet, notch, window);
  d.stroke();
  d.lineCap(LineCap::Butt);
  patternText(d, sheet, laid.grain, page);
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
  markStyle(d);
  const double r = mark.radius, x = mark.centre.x, y = mark.centre.y;
  d.circle(x, y, r * 0.6);
  d.moveTo(x - r, y);
  d.lineTo(x + r, y);
  d.moveTo(x, y - r);
  d.lineTo(x, y + r);
  d.stroke();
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

// The card that every page carries: the scale square, what the page is,
// how to join it, and the legend.
struct Card {
  std::vector<std::string> lines;
  bool trim = false;  // the page has a trim line: the legend shows it
};

// The first base line of a block of text whose box starts at `top`: the face
// reaches a little above its size.
double firstBaseLine(double top, double size) { return top + 1.15 * size; }

constexpr int legendRows(bool trim) { return trim ? 6 : 5; }

double cardTextWidth(const Card& card) {
  double width = textWidth("xxxxxxxxxxxx grain", cardSize) + 2;
  for (const auto& line : card.lines) width = std::max(width, textWidth(line, cardSize));
  return width;
}

double cardTextHeight(const Card& card) {
  return cardPitch * static_cast<double>(card.lines.size() + 1 + legendRows(card.trim)) + 1;
}

void drawScaleSquare(PageDrawing& d, double x, double y) {
  d.rectangle(x, y, scaleSquareMm, scaleSquareMm);
  d.colour(squareFill);
  d.fill();
  d.rectangle(x, y, scaleSquareMm, scaleSquareMm);
  markStyle(d);
  d.lineWidth(0.2);
  d.stroke();
  const char* caption[] = {"This square must", "measure 50 mm x", "50 mm when printed",
                           "at 100 %."};
  for (int i = 0; i < 4; ++i) d.text(x + 3, y + 18 + 5 * i, 3, caption[i]);
}

void drawLegend(PageDrawing& d, double x, double y, bool trim) {
  const double sample = 12;
  int row = 0;
  const auto entry = [&](const char* name) {
    const double baseline = y + cardPitch * row++;
    d.colour(black);
    d.text(x + sample + 2, baseline, cardSize, name);
    return baseline - cardSize * 0.35;
  };
  double mid = entry("cut line");
  cutStyle(d);
  d.moveTo(x, mid);
  d.lineTo(x + sample, mid);
  d.stroke();
  mid = entry("sewing line");
  sewingStyle(d);
  d.moveTo(x, mid);
  d.lineTo(x + sample, mid);
  d.stroke();
  mid = entry("centre line");
  centreStyle(d);
  d.moveTo(x, mid);
  d.lineTo(x + sample, mid);
  d.stroke();
  mid = entry("grain");
  markStyle(d);
  d.moveTo(x, mid);
  d.lineTo(x + sample, mid);
  for (const double end : {0.0, sample}) {
    const double back = end == 0 ? 1.5 : -1.5;
    d.moveTo(x + end, mid);
    d.lineTo(x + end + back, mid - 0.8);
    d.moveTo(x + end, mid);
    d.lineTo(x + end + back, mid + 0.8);
  }
  d.stroke();
  mid = entry("notch: pin to the next gore");
  markStyle(d);
  d.moveTo(x + sample / 2, mid - 1.2);
  d.lineTo(x + sample / 2, mid + 1.2);
  d.moveTo(x, mid);
  d.lineTo(x + sample, mid);
  d.stroke();
  if (trim) {
    mid = entry("trim line");
    trimStyle(d);
    d.lineCap(LineCap::Round);
    d.moveTo(x, mid);
    d.lineTo(x + sample, mid);
    d.stroke();
    d.lineCap(LineCap::Butt);
    d.dash({});
  }
}

// Places the card in the free space: the square beside the text, or above it.
std::optional<PageBox> placeCard(FreeSpace& space, const Card& card, bool& stacked) {
  const double w = cardTextWidth(card), h = cardTextHeight(card);
  const double besideW = scaleSquareMm + 3 + w, besideH = std::max(scaleSquareMm, h);
  const double aboveW = std::max(scaleSquareMm, w), aboveH = scaleSquareMm + 3 + h;
  for (const Corner corner : {Corner::BottomLeft, Corner::BottomRight, Corner::TopLeft,
                              Corner::TopRight}) {
    if (auto box = space.place(besideW, besideH, corner)) {
      stacked = false;
      return box;
    }
  }
  for (const Corner corner : {Corner::BottomLeft, Corner::BottomRight}) {
    if (auto box = space.place(aboveW, aboveH, corner)) {
      stacked = true;
      return box;
    }
  }
  return std::nullopt;
}

void drawCard(PageDrawing& d, const Card& card, const PageBox& box, bool stacked) {
  drawScaleSquare(d, box.left, box.top);
  const double x = stacked ? box.left : box.left + scaleSquareMm + 3;
  double y = firstBaseLine(stacked ? box.top + scaleSquareMm + 3 : box.top, cardSize);
  d.colour(black);
  for (const auto& line : card.lines) {
    d.text(x, y, cardSize, line);
    y += cardPitch;
  }
  drawLegend(d, x, y + cardPitch, card.trim);
}

std::vector<std::string> method(bool joins) {
  if (!joins) return {};
  return {"To join: trim the white margin at the", "dotted trim line; lay this page's grey",
          "strip exactly over the neighbour's,", "marks on marks (same names); tape."};
}

// The pages over the whole sheet, in small: the cut line and each kept page's
// window with its number; the pages left out are gaps.
struct MapSize {
  double scale, width, height;
};

// As large as a legible number in each window needs, or 60 mm when that is
// larger; on a page of its own (`mustFit`) as large as the room there.
MapSize mapSize(const Tiling& t, const PagePlan& plan, double fitWidth, double fitHeight,
                bool mustFit) {
  const std::string widest = std::to_string(plan.count());
  const double step = std::min(t.area.width - t.overlap, t.area.height - t.overlap);
  const double extentW = t.windowLeft(t.columns - 1) + t.area.width - t.windowLeft(0);
  const double extentH = t.windowTop(t.rows - 1) + t.area.height - t.windowTop(0);
  // Legible: the widest number fits inside the part of a window that no
  // neighbour shares.
  const double legible = (textWidth(widest, mapNumberSize) + 2) / step;
  const double fit = std::min(fitWidth / extentW, fitHeight / extentH);
  double scale = std::max(legible, std::min(fit, 60 / std::max(extentW, extentH)));
  if (mustFit) scale = fit;
  return {scale, extentW * scale, extentH * scale};
}

void drawMap(PageDrawing& d, const Tiling& t, const PagePlan& plan, const LaidOut& laid,
             const MapSize& size, double x, double y) {
  const double scale = size.scale;
  d.save();
  d.translate(x, y);
  d.scale(scale);
  d.translate(-t.windowLeft(0), -t.windowTop(0));
  cutStyle(d);
  d.lineWidth(0.3 / scale);
  for (std::size_t i = 0; i < laid.piece.size(); ++i) {
    if (i == 0) {
      d.moveTo(laid.piece[i].x, laid.piece[i].y);
    } else {
      d.lineTo(laid.piece[i].x, laid.piece[i].y);
    }
  }
  d.closePath();
  d.stroke();
  d.lineWidth(0.2 / scale);
  const double numberSize = std::max(mapNumberSize, 3.0) / scale;
  for (const PlannedPage& page : plan.pages) {
    const PageBox w = pageWindow(t, page.row, page.column);
    d.rectangle(w.left, w.top, w.width(), w.height());
    d.stroke();
    const std::string number = std::to_string(page.number);
    // Inside the part of its window that no neighbour shares, however small
    // the map had to be.
    const double s = std::min({numberSize, (w.width() - t.overlap) * 0.8 / textWidth(number, 1),
                               (w.height() - t.overlap) * 0.8});
    d.text((w.left + w.right) / 2 - textWidth(number, s) / 2, (w.top + w.bottom) / 2 + 0.35 * s,
           s, number);
  }
  d.restore();
}

void drawTitle(PageDrawing& d, const std::vector<std::string>& lines, double x, double y) {
  d.colour(black);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    d.text(x, firstBaseLine(y, 3) + 4.5 * static_cast<double>(i), 3, lines[i]);
  }
}

double titleWidth(const std::vector<std::string>& lines) {
  double width = 0;
  for (const auto& line : lines) width = std::max(width, textWidth(line, 3));
  return width;
}

double titleHeight(const std::vector<std::string>& lines) {
  return 4.5 * static_cast<double>(lines.size()) + 1;
}

// The free space of a page in page millimetres: its drawing area less the
// strips it shares, the piece (inside and out) and everything laid out that
// meets the page.
FreeSpace pageSpace(const PageSetup& setup, const Tiling& t, const PlannedPage& page,
                    const LaidOut& laid, const std::vector<std::size_t>& near,
                    const PagePlan& plan, bool insidePiece) {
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
  for (const PageBox& box : laid.labelBoxes) {
    space.takeBox({box.left + dx, box.top + dy, box.right + dx, box.bottom + dy});
  }
  for (const JoinMark& mark : plan.marks) {
    const PageBox& b = mark.box;
    space.takeBox({b.left + dx, b.top + dy, b.right + dx, b.bottom + dy});
  }
  return space;
}

}  // namespace

TemplateResult<PageSetup> acceptPdfPaper(const PageSetup& setup) {
  const SheetSize area = drawingArea(setup);
  // The card (the square beside its text) must fit on a page, and the strips
  // leave room between them.
  if (setup.paper.widthMm > maximumPdfPaperMm || setup.paper.heightMm > maximumPdfPaperMm) {
    return Refusal{"the paper " + setup.paper.name + " is larger than a PDF page can be (at most " +
                   lengthText(maximumPdfPaperMm) + " mm a side, as most readers open)"};
  }
  const double paperShorter = std::min(setup.paper.widthMm, setup.paper.heightMm);
  if (setup.marginMm * 3 > paperShorter) {
    return Refusal{"the margin of " + lengthText(setup.marginMm) +
                   " mm is more than a third of the paper's shorter side (" +
                   lengthText(paperShorter) + " mm on " + setup.paper.name + ")"};
  }
  const double printableShorter = std::min(area.width, area.height);
  if (setup.overlapMm * 3 > printableShorter) {
    return Refusal{"the overlap of " + lengthText(setup.overlapMm) +
                   " mm is more than a third of the printable page's shorter side (" +
                   lengthText(printableShorter) + " mm on " + setup.paper.name + ")"};
  }
  if (area.width >= scaleSquareMm + 70 && area.height >= 2 * setup.overlapMm + 60) return setup;
  return Refusal{"the paper " + setup.paper.name +
                 " is too small for the template with a margin of " +
                 lengthText(setup.marginMm) + " mm and an overlap of " +
                 lengthText(setup.overlapMm) + " mm"};
}

TemplateResult<Tiling> tilePdfPages(const GoreTemplate& gore, const PageSetup& setup) {
  const TemplateResult<PageSetup> accepted = acceptPdfPaper(setup);
  if (!accepted) return accepted.refusal();
  const Sheet sheet = pdfSheet(gore);
  // What the strips should miss: the centre line with the ticks and their
  // labels beside it, the base's corners, the apex and the base.
  const Extent cut = extentOf(gore.cut);
  const SheetPoint apex = sheet.at(gore.centre.to), base = sheet.at(gore.centre.from);
  KeepClear keep;
  keep.xs = {base.x, sheet.at({cut.uMin, cut.vMin}).x, sheet.at({cut.uMin, cut.vMax}).x};
  for (const auto& label : gore.tickLabels) {
    keep.xs.push_back(sheet.at(label.at).x + textWidth(label.text, label.size));
    break;
  }
  keep.ys = {apex.y, base.y, sheet.at({cut.uMin, 0}).y};
  const Tiling tiling = tileSheet({sheet.width(), sheet.height()}, drawingArea(setup),
                                  setup.overlapMm, keep);
  if (tiling.pages() > maximumPdfPages) {
    return Refusal{"the template would take " + std::to_string(tiling.pages()) + " pages of " +
                   setup.paper.name + " (at most " + std::to_string(maximumPdfPages) + ")"};
  }
  return tiling;
}

int drawPdfPages(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling,
                 PageDrawing& d) {
  const double m = setup.marginMm, o = setup.overlapMm;
  const SheetSize area = tiling.area;
  const Sheet sheet = pdfSheet(gore);
  const LaidOut laid = layOut(gore, tiling, sheet);
  std::vector<PageBox> keepOff = laid.labelBoxes;
  const PagePlan plan = planPages(tiling, laid.piece, laid.lines, keepOff);
  const auto near = linesByWindow(tiling, laid.lines, 2);
  const auto nearPage = [&](const PlannedPage& page) -> const std::vector<std::size_t>& {
    return near[page.row * tiling.columns + page.column];
  };
  // The title block and the map on page 1 when its free space holds them, else
  // on a page of their own after the pattern's pages; the layout on the fabric
  // last.
  const auto cardFor = [&](int number, int total, const std::string& what, bool joins,
                           bool trims) {
    Card card;
    card.lines = {"Page " + std::to_string(number) + " of " + std::to_string(total) +
                      (what.empty() ? "" : ": " + what),
                  gore.identity[0], gore.identity[1]};
    for (auto& line : method(joins)) card.lines.push_back(line);
    card.lines.push_back("Print at 100 % (actual size).");
    card.trim = trims;
    return card;
  };
  const auto patternCard = [&](const PlannedPage& page, int total) {
    const bool joins = page.left || page.right || page.top || page.bottom;
    return cardFor(page.number, total,
                   "row " + std::to_string(page.row + 1) + ", column " +
                       std::to_string(page.column + 1),
                   joins, page.trimLeft() || page.trimTop());
  };

  // Page 1's card first, as wide as it can come out, then the title block and
  // the map in the room left.
  const PlannedPage& first = plan.pages.front();
  FreeSpace firstSpace = pageSpace(setup, tiling, first, laid, nearPage(first), plan, false);
  bool firstStacked = false;
  const auto firstCard = placeCard(firstSpace, patternCard(first, plan.count() + 2), firstStacked);
  const MapSize onPage = mapSize(tiling, plan, area.width / 3, area.height / 3, false);
  const auto titleBox =
      firstCard ? firstSpace.place(titleWidth(gore.titleLines), titleHeight(gore.titleLines),
                                   Corner::TopLeft)
                : std::nullopt;
  const auto mapBox =
      titleBox ? firstSpace.place(onPage.width, onPage.height, Corner::TopRight) : std::nullopt;
  const bool infoPage = !firstCard || !titleBox || !mapBox;
  const bool layoutPage = true;
  const int total = plan.count() + (infoPage ? 1 : 0) + (layoutPage ? 1 : 0);

  for (const PlannedPage& page : plan.pages) {
    const PageBox window = pageWindow(tiling, page.row, page.column);
    const double left = window.left, top = window.top;
    d.beginPage(setup.paper.widthMm, setup.paper.heightMm);
    d.save();
    d.clipRectangle(m, m, area.width, area.height);
    // The strips this page shares with the neighbours that are printed.
    d.colour(stripGrey);
    if (page.left) d.rectangle(m, m, o, area.height);
    if (page.right) d.rectangle(m + area.width - o, m, o, area.height);
    if (page.top) d.rectangle(m, m, area.width, o);
    if (page.bottom) d.rectangle(m, m + area.height - o, area.width, o);
    d.fill();
    d.save();
    d.translate(m - left, m - top);
    d.save();
    turnToLaidOut(d, tiling, sheet);
    // Lines are drawn 5 mm beyond the window, for their ends and widths; text
    // only within it, by a hair.
    drawSheet(d, gore, laid, sheet, uprightWindow(tiling, sheet, left, top, 5),
              uprightWindow(tiling, sheet, left, top, 0.05));
    d.restore();
    for (const JoinMark& mark : plan.marks) {
      const PageBox& b = mark.box;
      if (b.left >= left && b.right <= window.right && b.top >= top && b.bottom <= window.bottom) {
        drawMark(d, mark);
      }
    }
    d.restore();
    // The trim lines: the outer edges of the strips where this page lies over
    // its neighbour.
    trimStyle(d);
    d.lineCap(LineCap::Round);
    if (page.trimLeft()) {
      d.moveTo(m + 0.3, m);
      d.lineTo(m + 0.3, m + area.height);
    }
    if (page.trimTop()) {
      d.moveTo(m, m + 0.3);
      d.lineTo(m + area.width, m + 0.3);
    }
    d.stroke();
    d.restore();

    const Card card = patternCard(page, total);
    bool cardStacked = false;
    std::optional<PageBox> box;
    FreeSpace space = pageSpace(setup, tiling, page, laid, nearPage(page), plan, false);
    if (page.number == 1 && !infoPage) {
      // Where it was placed before the title block and the map.
      box = firstCard;
      cardStacked = firstStacked;
    } else {
      box = placeCard(space, card, cardStacked);
    }
    if (!box) {
      // A page that the piece fills: the card goes inside it, clear of lines.
      space = pageSpace(setup, tiling, page, laid, nearPage(page), plan, true);
      box = placeCard(space, card, cardStacked);
    }
    if (box) drawCard(d, card, *box, cardStacked);
    if (page.number == 1 && !infoPage) {
      drawTitle(d, gore.titleLines, titleBox->left, titleBox->top);
      drawMap(d, tiling, plan, laid, onPage, mapBox->left, mapBox->top);
    }
    d.endPage();
  }

  int number = plan.count();
  const PageBox whole{m, m, m + area.width, m + area.height};
  if (infoPage) {
    d.beginPage(setup.paper.widthMm, setup.paper.heightMm);
    FreeSpace space(whole, 2, 1.5);
    const Card card = cardFor(++number, total, "title and map of the pages", false, false);
    bool cardStacked = false;
    if (const auto box = placeCard(space, card, cardStacked)) drawCard(d, card, *box, cardStacked);
    const auto title =
        space.place(titleWidth(gore.titleLines), titleHeight(gore.titleLines), Corner::TopLeft);
    if (title) drawTitle(d, gore.titleLines, title->left, title->top);
    const double below = title ? title->bottom + 4 : m;
    const MapSize size =
        mapSize(tiling, plan, area.width, m + area.height - below - scaleSquareMm - 8, true);
    drawMap(d, tiling, plan, laid, size, m, below);
    d.endPage();
  }
  if (layoutPage) {
    d.beginPage(setup.paper.widthMm, setup.paper.heightMm);
    FreeSpace space(whole, 2, 1.5);
    const Card card = cardFor(++number, total, "the gores on the fabric", false, false);
    bool cardStacked = false;
    const auto cardBox = placeCard(space, card, cardStacked);
    if (cardBox) drawCard(d, card, *cardBox, cardStacked);
    const std::vector<std::string> note = nestingNote(gore.fabric);
    const auto noteBox = space.place(area.width, 4.5 * static_cast<double>(note.size()) + 2,
                                     Corner::TopLeft);
    drawTitle(d, note, m, m);
    const FabricLayout& fabric = gore.fabric;
    if (fabric.fits) {
      const double top = (noteBox ? noteBox->bottom : m + 30) + 4;
      const double bottom = cardBox ? cardBox->top - 4 : m + area.height;
      const double scale =
          std::min(area.width / fabric.fabricWidth, (bottom - top) / fabric.length);
      if (scale > 0) {
        d.save();
        d.translate(m, top);
        d.scale(scale);
        trimStyle(d);
        d.lineWidth(0.3 / scale);
        d.dash({4 / scale, 2 / scale});
        d.rectangle(0, 0, fabric.fabricWidth, fabric.length);
        d.stroke();
        cutStyle(d);
        d.lineWidth(0.3 / scale);
        // Each gore as the page's scale shows it: points closer to the line
        // than a fiftieth of a millimetre on paper are left out.
        const Polygon piece = simplifiedOutline(gore.cut, 0.02 / scale);
        for (const PlacedGore& g : fabric.gores) {
          const std::vector<FabricPoint> outline = placedOutline(piece, g);
          for (std::size_t i = 0; i < outline.size(); ++i) {
            if (i == 0) {
              d.moveTo(outline[i].x, outline[i].y);
            } else {
              d.lineTo(outline[i].x, outline[i].y);
            }
          }
          d.closePath();
        }
        d.stroke();
        const double size = std::max(3.0 / scale, std::min(fabric.pieceWidth / 5, 40.0));
        for (const PlacedGore& g : fabric.gores) {
          const std::string n = std::to_string(g.number);
          const double y = g.corner.y + fabric.pieceLength * (g.turned ? 2.0 / 3 : 1.0 / 3);
          d.text(g.corner.x + fabric.pieceWidth / 2 - textWidth(n, size) / 2, y + size * 0.35,
                 size, n);
        }
        d.restore();
      }
    }
    d.endPage();
  }
  return number;
}

std::string drawPdfPagesReport(const GoreTemplate& gore, const PageSetup& setup,
                               const Tiling& tiling, PageDrawing& drawing) {
  const int pages = drawPdfPages(gore, setup, tiling, drawing);
  return std::to_string(pages) + (pages == 1 ? " page of " : " pages of ") + setup.paper.name;
}

}  // namespace canopex
