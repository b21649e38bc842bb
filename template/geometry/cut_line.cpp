#include "template/geometry/cut_line.h"

#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>

namespace canopex {

namespace {

// Clipper works on integers: one unit is 10 nm, fine enough that rounding
// the samples to the grid does not tilt the nearly upright sides at the base.
constexpr double unitsPerMm = 100000;

ClipperLib::IntPoint toUnits(PlanePoint p) {
  return {static_cast<ClipperLib::cInt>(std::llround(p.v * unitsPerMm)),
          static_cast<ClipperLib::cInt>(std::llround(p.u * unitsPerMm))};
}

PlanePoint fromUnits(ClipperLib::IntPoint p) {
  return {static_cast<double>(p.Y) / unitsPerMm, static_cast<double>(p.X) / unitsPerMm};
}

ClipperLib::Path toPath(const Polygon& polygon) {
  ClipperLib::Path path;
  path.reserve(polygon.size());
  for (const PlanePoint& p : polygon) path.push_back(toUnits(p));
  return path;
}

// The right side from the base up, in millimetres.
std::vector<PlanePoint> rightSide(const SewingLine& line) {
  std::vector<PlanePoint> side;
  side.reserve(line.points.size());
  for (const GorePoint& p : line.points)
    side.push_back({millimetres(p.x), millimetres(p.halfWidth)});
  return side;
}

// Both halves: up the right side, down the mirrored left side, each point once
// (the apex, with half-width 0, is shared).
Polygon mirrored(const std::vector<PlanePoint>& side) {
  Polygon polygon(side.begin(), side.end());
  for (std::size_t i = side.size(); i-- > 0;) {
    if (side[i].v == 0 && i + 1 == side.size()) continue;
    polygon.push_back({side[i].u, -side[i].v});
  }
  return polygon;
}

}  // namespace

Polygon sewingOutline(const SewingLine& line) { return mirrored(rightSide(line)); }

TemplateResult<Polygon> growCutLine(const SewingLine& line, const Allowances& allowances) {
  const Refusal none{"the cut line could not be drawn"};
  std::vector<PlanePoint> side = rightSide(line);
  if (side.size() < 2) return none;
  const double seam = allowances.seamMm;
  const double hem = allowances.hemMm;
  // Where the hem is the wider allowance, the sides go on along their tangents
  // past the base (and the vent's edge) by the difference, so that growing by
  // the seam allowance puts the base edge at the hem's distance.
  const double extra = std::max(hem - seam, 0.0);
  if (extra > 0) {
    side.insert(side.begin(), {side.front().u - extra, side.front().v});
    if (line.endsAtVent) {
      const PlanePoint top = side.back();
      const PlanePoint before = side[side.size() - 2];
      const double slope = (top.v - before.v) / (top.u - before.u);
      side.push_back({top.u + extra, std::max(top.v + slope * extra, 0.0)});
    }
  }

  ClipperLib::ClipperOffset offset(cutMiterLimit);
  offset.AddPath(toPath(mirrored(side)), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths grown;
  offset.Execute(grown, seam * unitsPerMm);

  // Where the seam allowance is the wider, the base (and the vent's edge) is
  // trimmed back to the hem's distance.
  const double bottom = millimetres(line.points.front().x) - hem;
  const double top = line.endsAtVent ? millimetres(line.points.back().x) + hem : 1e12;
  const Extent reach = extentOf(mirrored(side));
  const double wide = reach.vMax + seam + 1;
  ClipperLib::Path band = toPath({{bottom, -wide},
                                  {bottom, wide},
                                  {std::min(top, reach.uMax + seam * cutMiterLimit + 1), wide},
                                  {std::min(top, reach.uMax + seam * cutMiterLimit + 1), -wide}});
  ClipperLib::Clipper clipper;
  clipper.AddPaths(grown, ClipperLib::ptSubject, true);
  clipper.AddPath(band, ClipperLib::ptClip, true);
  ClipperLib::Paths cut;
  clipper.Execute(ClipperLib::ctIntersection, cut, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  if (cut.empty()) return none;
  const auto largest = std::max_element(cut.begin(), cut.end(), [](const auto& a, const auto& b) {
    return std::abs(ClipperLib::Area(a)) < std::abs(ClipperLib::Area(b));
  });
  if (!ClipperLib::Orientation(*largest)) ClipperLib::ReversePath(*largest);
  Polygon polygon;
  polygon.reserve(largest->size());
  for (const ClipperLib::IntPoint& p : *largest) polygon.push_back(fromUnits(p));
  return polygon;
}

}  // namespace canopex
