#include "template/geometry/drawing_origin.h"

namespace canopex::templates {

PlanePoint baseLeftCorner(const Polygon& cut) {
  if (cut.empty()) return {};
  // The gore is widest at its base, so the corner of the cut line's box is the
  // base's left corner; taking the box's keeps the rest of the line from
  // reaching a hair (Clipper's rounding) past it.
  const Extent e = extentOf(cut);
  return {e.uMin, e.vMin};
}

}  // namespace canopex::templates
