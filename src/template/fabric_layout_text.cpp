#include "template/fabric_layout_text.h"

#include <cstdio>

namespace canopex {

namespace {

std::string format(const char* pattern, double a, double b = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, a, b);
  return buffer;
}

}  // namespace

std::string fabricNeeded(const FabricLayout& layout) {
  if (!layout.fits) {
    return format("no layout: a gore is %.1f cm across, wider than the fabric of %g cm",
                  layout.pieceWidth / 10, layout.fabricWidth / 10);
  }
  return format("fabric: %.2f m of %g cm wide", layout.length / 1000, layout.fabricWidth / 10);
}

std::vector<std::string> nestingNote(const FabricLayout& layout) {
  if (!layout.fits) return {fabricNeeded(layout)};
  return {
      fabricNeeded(layout) + format(", %g gores a row", layout.perRow),
      "Every other gore is turned end for end and pushed against its neighbour",
      "until the cut lines touch (to within 0.001 mm).",
      format("Area bound: %.2f m (the gores' area over the width); this layout is %.0f %% of it.",
             layout.areaBound / 1000, 100 * layout.length / layout.areaBound),
      "Lay the centre lines along the fabric's grain, parallel to the selvage.",
  };
}

}  // namespace canopex
