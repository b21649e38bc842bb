#include "template/geometry/fabric_layout.h"

#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>

namespace canopex {

namespace {

// A micrometre's grid for the overlap tests: finer than any cut, and a 200 m
// gore stays within Clipper's fast range.
constexpr double unitsPerMm = 1000;

ClipperLib::Path placedPath(const Polygon& cut, bool turned, double x) {
  const Extent e = extentOf(cut);
  ClipperLib::Path path;
  path.reserve(cut.size());
  for (const PlanePoint& p : cut) {
    const double px = turned ? e.vMax - p.v : p.v - e.vMin;
    const double py = turned ? e.uMax - p.u : p.u - e.uMin;
    path.push_back({static_cast<ClipperLib::cInt>(std::llround((px + x) * unitsPerMm)),
                    static_cast<ClipperLib::cInt>(std::llround(py * unitsPerMm))});
  }
  return path;
}

// Whether an upright gore and a turned one `x` mm to its right cover any of
// the same fabric (more than a square micrometre's rounding).
bool overlap(const Polygon& cut, double x) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(placedPath(cut, false, 0), ClipperLib::ptSubject, true);
  clipper.AddPath(placedPath(cut, true, x), ClipperLib::ptClip, true);
  ClipperLib::Paths common;
  clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  double area = 0;
  for (const auto& path : common) area += std::abs(ClipperLib::Area(path));
  return area > 1;
}

}  // namespace

double polygonArea(const Polygon& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const PlanePoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    twice += a.v * b.u - b.v * a.u;
  }
  return std::abs(twice) / 2;
}

FabricLayout layOutGores(const Polygon& cut, int count, double fabricWidthMm) {
  FabricLayout layout;
  const Extent e = extentOf(cut);
  layout.fabricWidth = fabricWidthMm;
  layout.pieceWidth = e.vMax - e.vMin;
  layout.pieceLength = e.uMax - e.uMin;
  layout.areaBound = count * polygonArea(cut) / fabricWidthMm;
  if (count < 1 || layout.pieceWidth > fabricWidthMm) return layout;
  layout.fits = true;

  // The turned gore pushed towards the upright one until they touch: halving
  // the gap between a shift that overlaps (none) and one that does not (the
  // boxes side by side), to a micrometre.
  double lo = 0, hi = layout.pieceWidth;
  while (hi - lo > 1e-3) {
    const double mid = (lo + hi) / 2;
    (overlap(cut, mid) ? lo : hi) = mid;
  }
  // Two apart, the gores are turned alike, and their boxes must not meet.
  layout.pitch = std::max(hi, layout.pieceWidth / 2);
  layout.perRow = std::min(
      count, 1 + static_cast<int>(std::floor((fabricWidthMm - layout.pieceWidth) / layout.pitch +
                                             1e-9)));
  for (int i = 0; i < count; ++i) {
    const int row = i / layout.perRow, place = i % layout.perRow;
    layout.gores.push_back({i + 1, place % 2 == 1,
                            {place * layout.pitch, row * layout.pieceLength}});
  }
  const int rows = (count + layout.perRow - 1) / layout.perRow;
  layout.length = rows * layout.pieceLength;
  return layout;
}

std::vector<FabricPoint> placedOutline(const Polygon& cut, const PlacedGore& gore) {
  const Extent e = extentOf(cut);
  std::vector<FabricPoint> points;
  points.reserve(cut.size());
  for (const PlanePoint& p : cut) {
    const double x = gore.turned ? e.vMax - p.v : p.v - e.vMin;
    const double y = gore.turned ? e.uMax - p.u : p.u - e.uMin;
    points.push_back({gore.corner.x + x, gore.corner.y + y});
  }
  return points;
}

}  // namespace canopex
