// The template as a PDF for printing at home: the sheet at 100 % tiled over
// pages of the paper in force, each page with its overlap strips and their
// alignment marks, its label and a 50 mm scale square; the first page also
// carries the title block and a map of the pages. Drawn with cairo.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "template/geometry/tiling.h"
#include "template/sheet.h"
#include "template/template_format.h"
#include "template/title_block.h"

namespace canopex {

namespace {

constexpr double pointsPerMm = 72 / 25.4;
constexpr double scaleSquareMm = 50;
// Below the drawing area of each page: the scale square, the label and, on
// the first page, the title block and the map.
constexpr double footerMm = scaleSquareMm + 2;
// The scale square's fill, a colour that nothing else on the page uses, so
// that the square can be found on a rendered page.
constexpr double squareFill[3] = {0.8, 0.9, 1.0};

struct Surface {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{nullptr,
                                                                             cairo_surface_destroy};
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context{nullptr, cairo_destroy};
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void moveTo(cairo_t* cr, SheetPoint p) { cairo_move_to(cr, p.x, p.y); }
void lineTo(cairo_t* cr, SheetPoint p) { cairo_line_to(cr, p.x, p.y); }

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
void outlinePath(cairo_t* cr, const Sheet& sheet, const Polygon& polygon, const Window& window) {
  bool drawing = false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const SheetPoint a = sheet.at(polygon[i]);
    const SheetPoint b = sheet.at(polygon[(i + 1) % polygon.size()]);
    if (!window.meets(a, b)) {
      drawing = false;
      continue;
    }
    if (!drawing) moveTo(cr, a);
    lineTo(cr, b);
    drawing = true;
  }
}

void segment(cairo_t* cr, const Sheet& sheet, const PatternLine& line, const Window& window) {
  const SheetPoint a = sheet.at(line.from), b = sheet.at(line.to);
  if (!window.meets(a, b)) return;
  moveTo(cr, a);
  lineTo(cr, b);
}

void text(cairo_t* cr, double x, double y, double size, const std::string& words) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, words.c_str());
}

void patternText(cairo_t* cr, const Sheet& sheet, const PatternText& label, const Window& window) {
  const SheetPoint p = sheet.at(label.at);
  const double width = static_cast<double>(label.text.size()) * characterAdvance * label.size;
  if (!window.meets(p, {p.x + width, p.y - label.size})) return;
  text(cr, p.x, p.y, label.size, label.text);
}

// The sheet itself, in its upright millimetres, as far as it meets the window.
void drawSheet(cairo_t* cr, const GoreTemplate& gore, const Sheet& sheet, const Window& window) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.5);
  outlinePath(cr, sheet, gore.cut, window);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.12, 0.31, 0.75);
  cairo_set_line_width(cr, 0.3);
  outlinePath(cr, sheet, gore.sewing, window);
  cairo_stroke(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.25);
  const double dashes[] = {6, 3};
  cairo_set_dash(cr, dashes, 2, 0);
  segment(cr, sheet, gore.centre, window);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& line : gore.grainArrow) segment(cr, sheet, line, window);
  for (const auto& tick : gore.ticks) segment(cr, sheet, tick, window);
  cairo_stroke(cr);
  for (const auto& label : gore.tickLabels) patternText(cr, sheet, label, window);
  for (const auto& line : gore.title) patternText(cr, sheet, line, window);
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

void turnToLaidOut(cairo_t* cr, const Tiling& tiling, const Sheet& sheet) {
  if (!tiling.turned) return;
  cairo_matrix_t turn;
  cairo_matrix_init(&turn, 0, 1, -1, 0, sheet.height(), 0);
  cairo_transform(cr, &turn);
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

void drawMark(cairo_t* cr, SheetPoint p, int number, double overlap) {
  const double r = std::min(3.0, overlap / 2 - 0.5);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, p.x, p.y, r, 0, 2 * M_PI);
  cairo_move_to(cr, p.x - r - 2, p.y);
  cairo_line_to(cr, p.x + r + 2, p.y);
  cairo_move_to(cr, p.x, p.y - r - 2);
  cairo_line_to(cr, p.x, p.y + r + 2);
  cairo_stroke(cr);
  text(cr, p.x + r + 0.5, p.y - r - 0.5, 2.5, std::to_string(number));
}

void drawScaleSquare(cairo_t* cr, double x, double y) {
  cairo_rectangle(cr, x, y, scaleSquareMm, scaleSquareMm);
  cairo_set_source_rgb(cr, squareFill[0], squareFill[1], squareFill[2]);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.2);
  cairo_stroke(cr);
  const char* caption[] = {"This square must", "measure 50 mm x", "50 mm when printed",
                           "at 100 %."};
  for (int i = 0; i < 4; ++i) text(cr, x + 3, y + 18 + 5 * i, 3, caption[i]);
}

// The pages over the whole sheet, in small: the cut line, each page's window
// with its number, this first page shaded.
void drawMap(cairo_t* cr, const Tiling& t, const Sheet& sheet, const GoreTemplate& gore, double x,
             double y, double width, double height) {
  const double scale = std::min(width / t.laidOut.width, height / t.laidOut.height);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  cairo_rectangle(cr, 0, 0, std::min(t.area.width, t.laidOut.width),
                  std::min(t.area.height, t.laidOut.height));
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.3 / scale);
  for (std::size_t i = 0; i < gore.cut.size(); ++i) {
    const SheetPoint p = laidOut(t, sheet, sheet.at(gore.cut[i]));
    (i == 0 ? moveTo : lineTo)(cr, p);
  }
  cairo_close_path(cr);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.2 / scale);
  for (int row = 0; row < t.rows; ++row) {
    for (int column = 0; column < t.columns; ++column) {
      const double left = t.windowLeft(column), top = t.windowTop(row);
      const double shownWidth = std::min(t.area.width, t.laidOut.width - left);
      const double shownHeight = std::min(t.area.height, t.laidOut.height - top);
      cairo_rectangle(cr, left, top, shownWidth, shownHeight);
      cairo_stroke(cr);
      // The number in the middle of the part of the window that the sheet fills.
      const std::string number = std::to_string(row * t.columns + column + 1);
      const double size = std::min(3 / scale, shownHeight * 0.8);
      text(cr, left + shownWidth / 2 - static_cast<double>(number.size()) * 0.3 * size,
           top + shownHeight / 2 + 0.35 * size, size, number);
    }
  }
  cairo_restore(cr);
}

class PdfFormat final : public TemplateFormat {
 public:
  std::string_view name() const override { return "PDF"; }
  std::string_view extension() const override { return ".pdf"; }
  bool printsOnPages() const override { return true; }

  static SheetSize drawingArea(const PageSetup& setup) {
    const double m = setup.marginMm;
    return {setup.paper.widthMm - 2 * m, setup.paper.heightMm - 2 * m - footerMm};
  }

  std::optional<std::string> refusesPaper(const PageSetup& setup) const override {
    const SheetSize area = drawingArea(setup);
    // The footer's text column needs about 100 mm beside the square.
    if (area.width >= scaleSquareMm + 100 && area.height >= 2 * setup.overlapMm + 20) {
      return std::nullopt;
    }
    return "the paper " + setup.paper.name + " is too small for the template with a margin of " +
           lengthText(setup.marginMm) + " mm and an overlap of " + lengthText(setup.overlapMm) +
           " mm";
  }

  WrittenTemplate write(const GoreTemplate& gore, const PageSetup& setup) const override {
    const double m = setup.marginMm, o = setup.overlapMm;
    if (const auto problem = refusesPaper(setup)) throw TemplateFailure{*problem};
    const SheetSize area = drawingArea(setup);
    const Sheet sheet = sheetFor(gore, 2);
    const Tiling tiling = tileSheet({sheet.width(), sheet.height()}, area, o);
    constexpr int maximumPages = 2000;
    if (tiling.pages() > maximumPages) {
      throw TemplateFailure{"the template would take " + std::to_string(tiling.pages()) +
                            " pages of " + setup.paper.name + " (at most " +
                            std::to_string(maximumPages) + ")"};
    }

    std::string bytes;
    Surface s;
    s.surface.reset(cairo_pdf_surface_create_for_stream(appendBytes, &bytes,
                                                        setup.paper.widthMm * pointsPerMm,
                                                        setup.paper.heightMm * pointsPerMm));
    cairo_pdf_surface_set_metadata(s.surface.get(), CAIRO_PDF_METADATA_TITLE,
                                   gore.titleLines.front().c_str());
    cairo_pdf_surface_set_metadata(s.surface.get(), CAIRO_PDF_METADATA_CREATOR, "canopex");
    s.context.reset(cairo_create(s.surface.get()));
    cairo_t* cr = s.context.get();
    cairo_scale(cr, pointsPerMm, pointsPerMm);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const std::vector<SheetPoint> marks = alignmentMarks(tiling);
    const int pages = static_cast<int>(tiling.pages());
    for (int row = 0; row < tiling.rows; ++row) {
      for (int column = 0; column < tiling.columns; ++column) {
        const int page = row * tiling.columns + column + 1;
        const double left = tiling.windowLeft(column), top = tiling.windowTop(row);
        cairo_save(cr);
        cairo_rectangle(cr, m, m, area.width, area.height);
        cairo_clip(cr);
        // The strips this page shares with its neighbours.
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        if (column > 0) cairo_rectangle(cr, m, m, o, area.height);
        if (column + 1 < tiling.columns) cairo_rectangle(cr, m + area.width - o, m, o, area.height);
        if (row > 0) cairo_rectangle(cr, m, m, area.width, o);
        if (row + 1 < tiling.rows) cairo_rectangle(cr, m, m + area.height - o, area.width, o);
        cairo_fill(cr);
        cairo_translate(cr, m - left, m - top);
        cairo_save(cr);
        turnToLaidOut(cr, tiling, sheet);
        drawSheet(cr, gore, sheet, uprightWindow(tiling, sheet, left, top));
        cairo_restore(cr);
        for (std::size_t i = 0; i < marks.size(); ++i) {
          const SheetPoint p = marks[i];
          if (p.x >= left && p.x <= left + area.width && p.y >= top && p.y <= top + area.height) {
            drawMark(cr, p, static_cast<int>(i + 1), o);
          }
        }
        cairo_restore(cr);

        const double footer = m + area.height + 2;
        drawScaleSquare(cr, m, footer);
        cairo_set_source_rgb(cr, 0, 0, 0);
        const double column1 = m + scaleSquareMm + 5;
        text(cr, column1, footer + 4, 4,
             "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                 " \xe2\x80\x94 page " + std::to_string(page) + " of " + std::to_string(pages));
        text(cr, column1, footer + 9, 2.8, "Print at 100 % (actual size), not fit to page.");
        if (page == 1) {
          for (std::size_t i = 0; i < gore.titleLines.size(); ++i) {
            text(cr, column1, footer + 17 + 5 * static_cast<double>(i), 3, gore.titleLines[i]);
          }
          const double mapWidth = std::min(50.0, area.width - scaleSquareMm - 5 - 95);
          if (mapWidth >= 20) {
            drawMap(cr, tiling, sheet, gore, m + area.width - mapWidth, footer, mapWidth,
                    scaleSquareMm);
          }
        }
        cairo_show_page(cr);
      }
    }
    s.context.reset();
    cairo_surface_finish(s.surface.get());
    const cairo_status_t status = cairo_surface_status(s.surface.get());
    s.surface.reset();
    // Nothing of cairo is left in use: its font caches and fontconfig's go too,
    // so that a leak checker sees a clean end.
    cairo_debug_reset_static_data();
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS) {
      throw TemplateFailure{std::string("the PDF could not be drawn: ") +
                            cairo_status_to_string(status)};
    }
    return {std::move(bytes),
            std::to_string(pages) + (pages == 1 ? " page of " : " pages of ") + setup.paper.name};
  }
};

}  // namespace

const TemplateFormat& pdfTemplateFormat() {
  static const PdfFormat format;
  return format;
}

}  // namespace canopex
