#include "template/pdf/pdf_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "template/length_text.h"
#include "template/sheet.h"
#include "template/text_metrics.h"

namespace canopex {

namespace {

constexpr double scaleSquareMm = 50;
// Below the drawing area of each page: the scale square, the label and, on
// the first page, the title block and the map.
constexpr double footerMm = scaleSquareMm + 2;
// The scale square's fill, a colour that nothing else on the page uses, so
// that the square can be found on a rendered page.
constexpr Colour squareFill{0.8, 0.9, 1.0};
constexpr Colour black{};
constexpr Colour sewingBlue{0.12, 0.31, 0.75};

SheetSize drawingArea(const PageSetup& setup) {
  const double m = setup.marginMm;
  return {setup.paper.widthMm - 2 * m, setup.paper.heightMm - 2 * m - footerMm};
}

void moveTo(PageDrawing& d, SheetPoint p) { d.moveTo(p.x, p.y); }
void lineTo(PageDrawing& d, SheetPoint p) { d.lineTo(p.x, p.y); }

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

// The parts of a closed outline whose edges meet the window.
void outlinePath(PageDrawing& d, const Sheet& sheet, const Polygon& polygon,
                 const Window& window) {
  bool drawing = false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const SheetPoint a = sheet.at(polygon[i]);
    const SheetPoint b = sheet.at(polygon[(i + 1) % polygon.size()]);
    if (!window.meets(a, b)) {
      drawing = false;
      continue;
    }
    if (!drawing) moveTo(d, a);
    lineTo(d, b);
    drawing = true;
  }
}

void segment(PageDrawing& d, const Sheet& sheet, const PatternLine& line, const Window& window) {
  const SheetPoint a = sheet.at(line.from), b = sheet.at(line.to);
  if (!window.meets(a, b)) return;
  moveTo(d, a);
  lineTo(d, b);
}

void patternText(PageDrawing& d, const Sheet& sheet, const PatternText& label,
                 const Window& window) {
  const SheetPoint p = sheet.at(label.at);
  const double width = textWidth(label.text, label.size);
  if (!window.meets(p, {p.x + width, p.y - label.size})) return;
  d.text(p.x, p.y, label.size, label.text);
}

// The sheet itself, in its upright millimetres, as far as it meets the window.
void drawSheet(PageDrawing& d, const GoreTemplate& gore, const Sheet& sheet,
               const Window& window) {
  d.lineJoin(LineJoin::Miter);
  d.colour(black);
  d.lineWidth(0.5);
  outlinePath(d, sheet, gore.cut, window);
  d.stroke();
  d.colour(sewingBlue);
  d.lineWidth(0.3);
  outlinePath(d, sheet, gore.sewing, window);
  d.stroke();

  d.colour(black);
  d.lineWidth(0.25);
  d.dash({6, 3});
  segment(d, sheet, gore.centre, window);
  d.stroke();
  d.dash({});
  d.lineCap(LineCap::Round);
  for (const auto& line : gore.grainArrow) segment(d, sheet, line, window);
  for (const auto& tick : gore.ticks) segment(d, sheet, tick, window);
  d.stroke();
  for (const auto& label : gore.tickLabels) patternText(d, sheet, label, window);
  for (const auto& line : gore.title) patternText(d, sheet, line, window);
}

// Where a point of the upright sheet lies on the sheet as laid on the pages:
// turned a quarter clockwise, the apex to the right.
SheetPoint laidOut(const Tiling& tiling, const Sheet& sheet, SheetPoint p) {
  if (!tiling.turned) return p;
  return {sheet.height() - p.y, p.x};
}

// A page's window on the upright sheet, with 5 mm to spare all round.
Window uprightWindow(const Tiling& tiling, const Sheet& sheet, double left, double top) {
  constexpr double spare = 5;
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

// The alignment marks, on the laid-out sheet: two in each strip that two
// neighbouring pages share, numbered so that the same numbers go over each other.
std::vector<SheetPoint> alignmentMarks(const Tiling& t) {
  std::vector<SheetPoint> marks;
  const double o = t.overlap;
  for (int row = 0; row < t.rows; ++row) {
    for (int column = 0; column < t.columns; ++column) {
      const double left = t.windowLeft(column), top = t.windowTop(row);
      if (column + 1 < t.columns) {
        for (const double share : {1.0 / 3, 2.0 / 3}) {
          marks.push_back({t.windowLeft(column + 1) + o / 2, top + t.area.height * share});
        }
      }
      if (row + 1 < t.rows) {
        for (const double share : {1.0 / 3, 2.0 / 3}) {
          marks.push_back({left + t.area.width * share, t.windowTop(row + 1) + o / 2});
        }
      }
    }
  }
  return marks;
}

void drawMark(PageDrawing& d, SheetPoint p, int number, double overlap) {
  const double r = std::min(3.0, overlap / 2 - 0.5);
  d.colour(black);
  d.lineWidth(0.2);
  d.circle(p.x, p.y, r);
  d.moveTo(p.x - r - 2, p.y);
  d.lineTo(p.x + r + 2, p.y);
  d.moveTo(p.x, p.y - r - 2);
  d.lineTo(p.x, p.y + r + 2);
  d.stroke();
  d.text(p.x + r + 0.5, p.y - r - 0.5, 2.5, std::to_string(number));
}

void drawScaleSquare(PageDrawing& d, double x, double y) {
  d.rectangle(x, y, scaleSquareMm, scaleSquareMm);
  d.colour(squareFill);
  d.fill();
  d.rectangle(x, y, scaleSquareMm, scaleSquareMm);
  d.colour(black);
  d.lineWidth(0.2);
  d.stroke();
  const char* caption[] = {"This square must", "measure 50 mm x", "50 mm when printed",
                           "at 100 %."};
  for (int i = 0; i < 4; ++i) d.text(x + 3, y + 18 + 5 * i, 3, caption[i]);
}

// The pages over the whole sheet, in small: the cut line, each page's window
// with its number, this first page shaded.
void drawMap(PageDrawing& d, const Tiling& t, const Sheet& sheet, const GoreTemplate& gore,
             double x, double y, double width, double height) {
  const double scale = std::min(width / t.laidOut.width, height / t.laidOut.height);
  d.save();
  d.translate(x, y);
  d.scale(scale);
  d.colour(Colour::grey(0.85));
  d.rectangle(0, 0, std::min(t.area.width, t.laidOut.width),
              std::min(t.area.height, t.laidOut.height));
  d.fill();
  d.colour(black);
  d.lineWidth(0.3 / scale);
  for (std::size_t i = 0; i < gore.cut.size(); ++i) {
    const SheetPoint p = laidOut(t, sheet, sheet.at(gore.cut[i]));
    (i == 0 ? moveTo : lineTo)(d, p);
  }
  d.closePath();
  d.stroke();
  d.lineWidth(0.2 / scale);
  for (int row = 0; row < t.rows; ++row) {
    for (int column = 0; column < t.columns; ++column) {
      const double left = t.windowLeft(column), top = t.windowTop(row);
      const double shownWidth = std::min(t.area.width, t.laidOut.width - left);
      const double shownHeight = std::min(t.area.height, t.laidOut.height - top);
      d.rectangle(left, top, shownWidth, shownHeight);
      d.stroke();
      // The number in the middle of the part of the window that the sheet fills.
      const std::string number = std::to_string(row * t.columns + column + 1);
      const double size = std::min(3 / scale, shownHeight * 0.8);
      d.text(left + shownWidth / 2 - textWidth(number, size) / 2,
             top + shownHeight / 2 + 0.35 * size, size, number);
    }
  }
  d.restore();
}

// The sheet as the pages show it: the template with a 2 mm border.
Sheet pdfSheet(const GoreTemplate& gore) { return sheetFor(gore, 2); }

}  // namespace

TemplateResult<PageSetup> acceptPdfPaper(const PageSetup& setup) {
  const SheetSize area = drawingArea(setup);
  // The footer's text column needs about 100 mm beside the square.
  if (area.width >= scaleSquareMm + 100 && area.height >= 2 * setup.overlapMm + 20) return setup;
  return Refusal{"the paper " + setup.paper.name +
                 " is too small for the template with a margin of " +
                 lengthText(setup.marginMm) + " mm and an overlap of " +
                 lengthText(setup.overlapMm) + " mm"};
}

TemplateResult<Tiling> tilePdfPages(const GoreTemplate& gore, const PageSetup& setup) {
  const TemplateResult<PageSetup> accepted = acceptPdfPaper(setup);
  if (!accepted) return accepted.refusal();
  const Sheet sheet = pdfSheet(gore);
  const Tiling tiling =
      tileSheet({sheet.width(), sheet.height()}, drawingArea(setup), setup.overlapMm);
  if (tiling.pages() > maximumPdfPages) {
    return Refusal{"the template would take " + std::to_string(tiling.pages()) + " pages of " +
                   setup.paper.name + " (at most " + std::to_string(maximumPdfPages) + ")"};
  }
  return tiling;
}

void drawPdfPages(const GoreTemplate& gore, const PageSetup& setup, const Tiling& tiling,
                  PageDrawing& d) {
  const double m = setup.marginMm, o = setup.overlapMm;
  const SheetSize area = tiling.area;
  const Sheet sheet = pdfSheet(gore);
  const std::vector<SheetPoint> marks = alignmentMarks(tiling);
  const int pages = tiling.pages();
  for (int row = 0; row < tiling.rows; ++row) {
    for (int column = 0; column < tiling.columns; ++column) {
      const int page = row * tiling.columns + column + 1;
      const double left = tiling.windowLeft(column), top = tiling.windowTop(row);
      d.beginPage(setup.paper.widthMm, setup.paper.heightMm);
      d.save();
      d.clipRectangle(m, m, area.width, area.height);
      // The strips this page shares with its neighbours.
      d.colour(Colour::grey(0.9));
      if (column > 0) d.rectangle(m, m, o, area.height);
      if (column + 1 < tiling.columns) d.rectangle(m + area.width - o, m, o, area.height);
      if (row > 0) d.rectangle(m, m, area.width, o);
      if (row + 1 < tiling.rows) d.rectangle(m, m + area.height - o, area.width, o);
      d.fill();
      d.translate(m - left, m - top);
      d.save();
      turnToLaidOut(d, tiling, sheet);
      drawSheet(d, gore, sheet, uprightWindow(tiling, sheet, left, top));
      d.restore();
      for (std::size_t i = 0; i < marks.size(); ++i) {
        const SheetPoint p = marks[i];
        if (p.x >= left && p.x <= left + area.width && p.y >= top && p.y <= top + area.height) {
          drawMark(d, p, static_cast<int>(i + 1), o);
        }
      }
      d.restore();

      const double footer = m + area.height + 2;
      drawScaleSquare(d, m, footer);
      d.colour(black);
      const double column1 = m + scaleSquareMm + 5;
      d.text(column1, footer + 4, 4,
             "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                 " \xe2\x80\x94 page " + std::to_string(page) + " of " + std::to_string(pages));
      d.text(column1, footer + 9, 2.8, "Print at 100 % (actual size), not fit to page.");
      if (page == 1) {
        for (std::size_t i = 0; i < gore.titleLines.size(); ++i) {
          d.text(column1, footer + 17 + 5 * static_cast<double>(i), 3, gore.titleLines[i]);
        }
        const double mapWidth = std::min(50.0, area.width - scaleSquareMm - 5 - 95);
        if (mapWidth >= 20) {
          drawMap(d, tiling, sheet, gore, m + area.width - mapWidth, footer, mapWidth,
                  scaleSquareMm);
        }
      }
      d.endPage();
    }
  }
}

}  // namespace canopex
