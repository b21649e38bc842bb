#pragma once
// layer: template
// The distance in the plane from a point to a segment, and to the nearest side
// of a closed outline, for tests that measure an outline against another.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "template/geometry/plane.h"

namespace canopex::testing_support {

inline double distanceToSegment(templates::PlanePoint p, templates::PlanePoint a,
                                templates::PlanePoint b) {
  const double du = b.u - a.u, dv = b.v - a.v;
  const double length2 = du * du + dv * dv;
  double t = length2 == 0 ? 0 : ((p.u - a.u) * du + (p.v - a.v) * dv) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.u - (a.u + t * du), p.v - (a.v + t * dv));
}

inline double distanceToOutline(templates::PlanePoint p, const templates::Polygon& outline) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    best = std::min(best, distanceToSegment(p, outline[i], outline[(i + 1) % outline.size()]));
  }
  return best;
}

}  // namespace canopex::testing_support
