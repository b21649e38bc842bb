#include "template/fabric_layout_drawing.h"

#include <algorithm>
#include <string>

#include "template/geometry/simplified_line.h"
#include "template/pattern_styles.h"
#include "template/text_metrics.h"

namespace canopex {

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

void drawFabricLayout(PageDrawing& d, const FabricLayout& layout, const Polygon& cut,
                      double scale) {
  if (!layout.fits) return;
  useStyle(d, fabricEdge, scale);
  d.name("fabric");
  d.rectangle(0, 0, layout.fabricWidth, layout.length);
  d.stroke();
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

}  // namespace canopex
