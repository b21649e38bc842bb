#pragma once
// The template laid on an upright sheet: the apex at the top, the base at the
// bottom, x to the right and y downwards in millimetres, with a border around
// everything drawn.
#include "template/gore_template.h"

namespace canopex::templates {

struct SheetPoint {
  double x = 0, y = 0;
};

struct Sheet {
  Extent extent;
  double border = 0;
  double width() const { return extent.vMax - extent.vMin + 2 * border; }
  double height() const { return extent.uMax - extent.uMin + 2 * border; }
  SheetPoint at(PlanePoint p) const {
    return {p.v - extent.vMin + border, extent.uMax - p.u + border};
  }
};

inline Sheet sheetFor(const GoreTemplate& gore, double border) { return {gore.extent, border}; }

}  // namespace canopex::templates
