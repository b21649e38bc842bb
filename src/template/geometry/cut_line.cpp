#include "template/geometry/cut_line.h"

#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>

#include "template/geometry/simplified_line.h"

namespace canopex::templates {

namespace {

// Clipper works on integers: one unit is 10 nm, fine enough that rounding
// the samples to the grid does not tilt the nearly upright sides at the base.
constexpr double unitsPerMm = 100000;

ClipperLib::cInt units(double mm) { return static_cast<ClipperLib::cInt>(std::llround(mm * unitsPerMm)); }

ClipperLib::IntPoint toUnits(PlanePoint p) { return {units(p.v), units(p.u)}; }


PlanePoint fromUnits(ClipperLib::IntPoint p) {
  return {static_cast<double>(p.Y) / unitsPerMm, static_cast<double>(p.X) / unitsPerMm};
}

ClipperLib::Path toPath(const Polygon& polygon) {
  ClipperLib::Path path;
  path.reserve(polygon.size());
  for (const PlanePoint& p : polygon) path.push_back(toUnits(p));
  return path;
}

// The right side from the base up, in millimetres, within the tolerance. The
// first and the last step stay as sampled, half a millimetre at most, so that
// the corners take the curve's own direction there (upright at the base).
std::vector<PlanePoint> rightSide(const SewingLine& line) {
  std::vector<PlanePoint> side;
  side.reserve(line.points.size());
  for (const GorePoint& p : line.points)
    side.push_back({millimetres(p.x), millimetres(p.halfWidth)});
  if (side.size() < 5) return side;
  std::vector<PlanePoint> kept = simplifiedLine({side.begin() + 1, side.end() - 1}, sewingLineTolerance);
  kept.insert(kept.begin(), side.front());
  kept.push_back(side.back());
  return kept;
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

ClipperLib::Paths clipped(const ClipperLib::Paths& subject, const ClipperLib::Path& band) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPath(band, ClipperLib::ptClip, true);
  ClipperLib::Paths result;
  clipper.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  return result;
}

// All of the paths between two heights (units along the centre line).
ClipperLib::Paths between(const ClipperLib::Paths& paths, ClipperLib::cInt bottom,
                          ClipperLib::cInt top, ClipperLib::cInt wide) {
  return clipped(paths, {{-wide, bottom}, {wide, bottom}, {wide, top}, {-wide, top}});
}

// The paths turned over about the line at `fold` along the centre line.
ClipperLib::Paths foldedOver(ClipperLib::Paths paths, ClipperLib::cInt fold) {
  for (ClipperLib::Path& path : paths) {
    for (ClipperLib::IntPoint& p : path) p.Y = 2 * fold - p.Y;
    ClipperLib::ReversePath(path);
  }
  return paths;
}

}  // namespace

bool withinLargestGore(const SewingLine& line) {
  if (line.points.empty()) return true;
  return millimetres(line.points.back().x) <= largestGoreMm &&
         2 * millimetres(line.points.front().halfWidth) <= largestGoreMm;
}

Polygon sewingOutline(const SewingLine& line) { return mirrored(rightSide(line)); }

SewingSide sewingSide(const SewingLine& line) { return rightSide(line); }

Polygon sewingOutline(const SewingSide& side) { return mirrored(side); }

TemplateResult<Polygon> growCutLine(const SewingLine& line, const Allowances& allowances) {
  if (line.points.size() < 2) return Refusal{"the cut line could not be drawn"};
  return growCutLine(line, rightSide(line), allowances);
}

TemplateResult<Polygon> growCutLine(const SewingLine& line, const SewingSide& sewn,
                                    const Allowances& allowances) {
  const Refusal none{"the cut line could not be drawn"};
  if (line.points.size() < 2) return none;
  if (!withinLargestGore(line)) {
    return Refusal{"the gore is too large to draw (at most 200 m along or across)"};
  }
  const double hem = allowances.hemMm;
  const double seam = std::max(allowances.seamMm, allowances.leftSeam());
  // The outline grown by one seam allowance all round.
  std::vector<PlanePoint> side = sewn;
  const auto grownBy = [&](double by) {
    // Where the hem is the wider allowance, the sides go on along their
    // tangents past the base by the difference, so that growing by the seam
    // allowance puts the base edge at the hem's distance.
    side = sewn;
    const double extra = std::max(hem - by, 0.0);
    if (extra > 0) side.insert(side.begin(), {side.front().u - extra, side.front().v});
    ClipperLib::ClipperOffset offset(cutMiterLimit);
    offset.AddPath(toPath(mirrored(side)), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths grown;
    offset.Execute(grown, by * unitsPerMm);
    return grown;
  };
  ClipperLib::Paths grown;
  if (!allowances.felled()) {
    grown = grownBy(seam);
  } else {
    // A felled seam: the right half grown by the right edge's allowance, the
    // left half by the left's, joined along the centre line.
    const ClipperLib::cInt far = units(extentOf(mirrored(sewn)).vMax + seam * cutMiterLimit + 1);
    const ClipperLib::cInt low = units(millimetres(line.points.front().x) - hem - seam - 1);
    const ClipperLib::cInt high = units(extentOf(mirrored(sewn)).uMax + seam * cutMiterLimit + 1);
    ClipperLib::Clipper joined;
    joined.AddPaths(clipped(grownBy(allowances.seamMm), {{0, low}, {far, low}, {far, high}, {0, high}}),
                    ClipperLib::ptSubject, true);
    joined.AddPaths(
        clipped(grownBy(allowances.leftSeam()), {{-far, low}, {0, low}, {0, high}, {-far, high}}),
        ClipperLib::ptClip, true);
    joined.Execute(ClipperLib::ctUnion, grown, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    side = sewn;
    const double extra = std::max(hem - seam, 0.0);
    if (extra > 0) side.insert(side.begin(), {side.front().u - extra, side.front().v});
  }

  // The base is trimmed back to the hem's distance where the seam allowance
  // is the wider, and a vent's edge to the edge itself, for the hem above it.
  const Extent reach = extentOf(mirrored(side));
  const ClipperLib::cInt wide = units(reach.vMax + seam + 1);
  const ClipperLib::cInt bottom = units(millimetres(line.points.front().x) - hem);
  const ClipperLib::cInt edge = units(millimetres(line.points.back().x));
  const ClipperLib::cInt top =
      line.endsAtVent ? edge : units(reach.uMax + seam * cutMiterLimit + 1);
  ClipperLib::Paths cut = between(grown, bottom, top, wide);
  if (line.endsAtVent && hem > 0) {
    // The hem above the vent's edge: the cut line's last hem's length below the
    // edge, folded up over it.
    ClipperLib::Clipper joined;
    joined.AddPaths(cut, ClipperLib::ptSubject, true);
    joined.AddPaths(foldedOver(between(cut, edge - units(hem), edge, wide), edge),
                    ClipperLib::ptClip, true);
    joined.Execute(ClipperLib::ctUnion, cut, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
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

}  // namespace canopex::templates
