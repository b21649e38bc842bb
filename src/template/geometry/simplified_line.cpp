#include "template/geometry/simplified_line.h"

#include <cmath>
#include <utility>

namespace canopex::templates {

namespace {

double distanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double du = b.u - a.u, dv = b.v - a.v;
  const double length2 = du * du + dv * dv;
  double t = length2 == 0 ? 0 : ((p.u - a.u) * du + (p.v - a.v) * dv) / length2;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(p.u - (a.u + t * du), p.v - (a.v + t * dv));
}

}  // namespace

// Douglas and Peucker's division: a stretch whose farthest point lies within
// the tolerance of its chord becomes the chord, else it is split there. The
// stretches wait on a stack of their own, so that a long line needs no deep
// recursion.
std::vector<PlanePoint> simplifiedLine(const std::vector<PlanePoint>& line, double tolerance) {
  if (line.size() < 3) return line;
  std::vector<bool> kept(line.size(), false);
  kept.front() = kept.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> stretches{{0, line.size() - 1}};
  while (!stretches.empty()) {
    const auto [first, last] = stretches.back();
    stretches.pop_back();
    double farthest = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double d = distanceToSegment(line[i], line[first], line[last]);
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    if (farthest <= tolerance) continue;
    kept[at] = true;
    stretches.push_back({first, at});
    stretches.push_back({at, last});
  }
  std::vector<PlanePoint> result;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (kept[i]) result.push_back(line[i]);
  }
  return result;
}

std::vector<PlanePoint> simplifiedOutline(const std::vector<PlanePoint>& outline,
                                          double tolerance) {
  if (outline.size() < 4) return outline;
  std::vector<PlanePoint> closed = outline;
  closed.push_back(outline.front());
  std::vector<PlanePoint> kept = simplifiedLine(closed, tolerance);
  kept.pop_back();
  return kept;
}

}  // namespace canopex::templates
