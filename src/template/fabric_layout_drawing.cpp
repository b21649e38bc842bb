#include "template/fabric_layout_drawing.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "template/geometry/simplified_line.h"
#include "template/inch_text.h"
#include "template/pattern_styles.h"
#include "template/text_metrics.h"

namespace canopex::templates {

Polygon layoutOutline(const Polygon& cut, double scale) {
  return simplifiedOutline(cut, std::max(0.1, 0.02 / scale));
}

double goreNumberSize(const FabricLayout& layout, double scale) {
  return std::max(3.0 / scale, std::min(layout.pieceWidth / 6, 40.0));
}

FabricPoint pieceCentre(const FabricLayout& layout, const PlacedGore& gore) {
  const double y = gore.turned ? gore.corner.y + layout.pieceLength * 2 / 3
                               : gore.corner.y + layout.pieceLength / 3;
  return {gore.corner.x + layout.pieceWidth / 2, y};
}

namespace {

// Text read down the page, its top towards +x, the left end of its base line
// at (x, y).
void textDown(PageDrawing& d, double x, double y, double size, const std::string& words) {
  d.save();
  d.translate(x, y);
  d.quarterTurn();
  d.text(0, 0, size, words);
  d.restore();
}

// The fabric's frame outside its edges: its width across the start, the word
// "selvage" beside each long edge, and beside the first one the grain arrow,
// a double arrow parallel to it.
void drawFrame(PageDrawing& d, const FabricLayout& layout, double scale) {
  const double mm = 1 / scale, size = 3 * mm, head = 1.5 * mm;
  const double width = layout.fabricWidth, length = layout.length;
  useStyle(d, markLine, scale);
  d.name("fabric-width");
  const double across = -3 * mm;
  d.moveTo(0, across);
  d.lineTo(width, across);
  for (const double x : {0.0, width}) {
    d.moveTo(x, across - head);
    d.lineTo(x, across + head);
  }
  d.stroke();
  d.colour(textColour);
  char words[64];
  if (layout.inches) {
    std::snprintf(words, sizeof words, "%s in wide", inchText(width).c_str());
  } else {
    std::snprintf(words, sizeof words, "%g cm wide", width / 10);
  }
  d.text(width / 2 - textWidth(words, size) / 2, across - mm, size, words);
  const double said = textWidth("selvage", size);
  textDown(d, -4.2 * mm, 2 * mm, size, "selvage");
  textDown(d, width + 1.8 * mm, 2 * mm, size, "selvage");
  // The grain arrow after the first "selvage", as long as the fabric allows.
  const double from = 6 * mm + said, grain = textWidth("grain", size);
  const double to = std::min(from + 40 * mm, length - grain - 4 * mm);
  if (to - from < 6 * mm) return;
  const double x = -2.5 * mm;
  useStyle(d, markLine, scale);
  d.name("grain");
  d.moveTo(x, from);
  d.lineTo(x, to);
  for (const double end : {from, to}) {
    const double back = end == from ? head * 1.6 : -head * 1.6;
    d.moveTo(x - head, end + back);
    d.lineTo(x, end);
    d.lineTo(x + head, end + back);
  }
  d.stroke();
  d.colour(textColour);
  textDown(d, -4.2 * mm, to + 2 * mm, size, "grain");
}

}  // namespace

void drawFabricLayout(PageDrawing& d, const FabricLayout& layout, const Polygon& cut,
                      double scale) {
  if (!layout.fits) return;
  useStyle(d, fabricEdge, scale);
  d.name("fabric");
  d.rectangle(0, 0, layout.fabricWidth, layout.length);
  d.stroke();
  drawFrame(d, layout, scale);
  useStyle(d, cutLine, scale);
  const Polygon piece = layoutOutline(cut, scale);
  for (const PlacedGore& g : layout.gores) {
    const std::vector<FabricPoint> outline = placedOutline(piece, g);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      if (i == 0) {
        d.moveTo(outline[i].x, outline[i].y);
      } else {
        d.lineTo(outline[i].x, outline[i].y);
      }
    }
    d.closePath();
    d.name("gore-" + std::to_string(g.number));
    d.stroke();
  }
  const double size = goreNumberSize(layout, scale);
  for (const PlacedGore& g : layout.gores) {
    const std::string n = std::to_string(g.number);
    const FabricPoint c = pieceCentre(layout, g);
    d.text(c.x - textWidth(n, size) / 2, c.y + size * 0.35, size, n);
  }
}

}  // namespace canopex::templates
