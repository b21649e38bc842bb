#include "template/fabric_layout_drawing.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "template/geometry/segment_clip.h"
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

// Whether the box lies inside the closed outline, no edge of it meeting the
// box: where a piece drawn small has no room for its number, a number would be
// crossed by its cut line, and is left out.
bool insideOutline(const std::vector<FabricPoint>& outline, const PageBox& box) {
  const double x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const FabricPoint a = outline[i], b = outline[j];
    double t0 = 0, t1 = 1;
    if (clipSegment({a.x, a.y}, {b.x, b.y}, box, t0, t1)) return false;
    if ((a.y > y) != (b.y > y) && x < a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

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
  std::vector<std::vector<FabricPoint>> outlines;
  outlines.reserve(layout.gores.size());
  for (const PlacedGore& g : layout.gores) {
    outlines.push_back(placedOutline(piece, g));
    const std::vector<FabricPoint>& outline = outlines.back();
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
  // Clear of the cut line's ink by 0.3 mm as drawn.
  const double clearance = (cutLine.width / 2 + 0.3) / scale;
  for (std::size_t i = 0; i < layout.gores.size(); ++i) {
    const PlacedGore& g = layout.gores[i];
    const std::string n = std::to_string(g.number);
    const FabricPoint c = pieceCentre(layout, g);
    const double x = c.x - textWidth(n, size) / 2, y = c.y + size * 0.35;
    const PageBox box{x - clearance, y - size - clearance, x + textWidth(n, size) + clearance,
                      y + size / 4 + clearance};
    if (insideOutline(outlines[i], box)) d.text(x, y, size, n);
  }
}

}  // namespace canopex::templates
