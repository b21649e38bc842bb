#include "template/geometry/drawing_origin.h"

namespace canopex {

PlanePoint baseLeftCorner(const Polygon& cut) {
  if (cut.empty()) return {};
  const double base = extentOf(cut).uMin;
  // Within a micrometre of the base: the grid the cut line was grown on.
  constexpr double onTheBase = 1e-3;
  PlanePoint corner{base, 0};
  bool found = false;
  for (const PlanePoint& p : cut) {
    if (p.u - base > onTheBase) continue;
    if (!found || p.v < corner.v) corner.v = p.v;
    found = true;
  }
  return corner;
}

}  // namespace canopex
