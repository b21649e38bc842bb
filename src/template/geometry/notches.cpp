#include "template/geometry/notches.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "arithmetic/extended.h"

namespace canopex::templates {

namespace {

PlanePoint rightPoint(const GorePoint& p) { return {millimetres(p.x), millimetres(p.halfWidth)}; }

}  // namespace

std::vector<Notch> notchesAt(const SewingLine& line,
                             const std::vector<arithmetic::Single>& reportPoints,
                             double rightSeamMm, double leftSeamMm, double lowestU) {
  std::vector<Notch> notches;
  const auto& points = line.points;
  if (points.size() < 2) return notches;
  double last = -1e300;
  std::size_t i = 0;
  for (const arithmetic::Single x : reportPoints) {
    // The sample at the report's point: the samples are in order, and hold it.
    while (i < points.size() &&
           arithmetic::compareLess(arithmetic::load(points[i].x), arithmetic::load(x)))
      ++i;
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
    const PlanePoint along = length == 0 ? PlanePoint{1, 0} : PlanePoint{du / length, dv / length};
    const PlanePoint normal{-along.v, along.u};
    for (const double side : {1.0, -1.0}) {
      const double seamMm = side > 0 ? rightSeamMm : leftSeamMm;
      const double depth = seamMm > 0 ? std::min(notchDepthMm, seamMm / 2) : notchDepthMm;
      const PlanePoint cut{at.u + seamMm * normal.u, at.v + seamMm * normal.v};
      // The base slides up where it would reach below the cut line's base.
      const double lift = std::max(0.0, lowestU - (cut.u - notchHalfBaseMm * along.u));
      const auto onCut = [&](double t) {
        return PlanePoint{cut.u + t * along.u + lift, cut.v + t * along.v};
      };
      const PlanePoint tip{cut.u - depth * normal.u + lift, cut.v - depth * normal.v};
      const PlanePoint a = onCut(-notchHalfBaseMm), b = onCut(notchHalfBaseMm);
      notches.push_back({{a.u, side * a.v}, {tip.u, side * tip.v}, {b.u, side * b.v}});
    }
  }
  return notches;
}

}  // namespace canopex::templates
