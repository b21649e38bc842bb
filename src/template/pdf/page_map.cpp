#include "template/pdf/page_map.h"

#include <algorithm>
#include <string>

#include "template/pattern_styles.h"
#include "template/text_metrics.h"

namespace canopex::templates {

namespace {

// The smallest size at which the map's page numbers are drawn.
constexpr double mapNumberSize = 2.2;

}  // namespace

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
  useStyle(d, cutLine);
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
    const double left = (w.left + w.right) / 2 - textWidth(number, s) / 2;
    const double base = (w.top + w.bottom) / 2 + 0.35 * s;
    // On white, so that the outline never runs through the number.
    d.rectangle(left - 0.3 * s, base - 1.05 * s, textWidth(number, s) + 0.6 * s, 1.4 * s);
    d.colour({1, 1, 1});
    d.fill();
    d.colour(textColour);
    d.text(left, base, s, number);
    useStyle(d, cutLine);
    d.lineWidth(0.2 / scale);
  }
  d.restore();
}

}  // namespace canopex::templates
