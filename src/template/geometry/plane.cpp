/*
 * Grows a box from the polygon's first point until it holds them all; an empty polygon gives an
 * extent of zeros.
 */
#include "template/geometry/plane.h"

#include <algorithm>

namespace canopex::templates {

Extent extentOf(const Polygon& polygon) {
  if (polygon.empty()) return {};
  Extent e{polygon[0].u, polygon[0].u, polygon[0].v, polygon[0].v};
  for (const PlanePoint& p : polygon) {
    e.uMin = std::min(e.uMin, p.u);
    e.uMax = std::max(e.uMax, p.u);
    e.vMin = std::min(e.vMin, p.v);
    e.vMax = std::max(e.vMax, p.v);
  }
  return e;
}

}  // namespace canopex::templates
