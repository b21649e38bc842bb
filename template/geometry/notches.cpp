#include "template/geometry/notches.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "arithmetic/extended.h"

namespace canopex {

namespace {

double millimetres(Single cm) { return static_cast<double>(std::bit_cast<float>(cm.bits)) * 10; }

PlanePoint rightPoint(const GorePoint& p) { return {millimetres(p.x), millimetres(p.halfWidth)}; }

}  // namespace

std::vector<Notch> notchesAt(const SewingLine& line, const std::vector<Single>& reportPoints,
                             double seamMm) {
  std::vector<Notch> notches;
  const auto& points = line.points;
  if (points.size() < 2) return notches;
  double last = -1e300;
  std::size_t i = 0;
  for (const Single x : reportPoints) {
    // The sample at the report's point: the samples are in order, and hold it.
    while (i < points.size() && compareLess(load(points[i].x), load(x))) ++i;
    if (i >= points.size() || points[i].x != x) continue;
    const PlanePoint at = rightPoint(points[i]);
    // A micrometre of slack, for the sums of a spacing that rounds a hair short.
    if (at.v <= 0 || at.u - last < notchSpacingMm - 1e-3) continue;
    last = at.u;
    // Square to the sewing line: its direction from the samples either side.
    const PlanePoint before = rightPoint(points[i == 0 ? 0 : i - 1]);
    const PlanePoint after = rightPoint(points[std::min(i + 1, points.size() - 1)]);
    const double du = after.u - before.u, dv = after.v - before.v;
    const double length = std::hypot(du, dv);
    const PlanePoint normal = length == 0 ? PlanePoint{0, 1} : PlanePoint{-dv / length, du / length};
    const double outer = seamMm + notchReachMm;
    const double inner = std::max(seamMm - notchReachMm, seamMm / 2);
    for (const double side : {1.0, -1.0}) {
      notches.push_back({{at.u + outer * normal.u, side * (at.v + outer * normal.v)},
                         {at.u + inner * normal.u, side * (at.v + inner * normal.v)}});
    }
  }
  return notches;
}

}  // namespace canopex
