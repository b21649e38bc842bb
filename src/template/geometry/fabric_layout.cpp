#include "template/geometry/fabric_layout.h"

#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>

namespace canopex::templates {

namespace {

// A micrometre's grid for the overlap tests: finer than any cut, and a 200 m
// gore stays within Clipper's fast range.
constexpr double unitsPerMm = 1000;

// Each gore dropped against all before it is tried up to this many gores.
constexpr int mostDroppedGores = 60;
// The bands' rises tried: from none to a whole gore, in this many steps.
constexpr int riseSteps = 48;

// A piece on the fabric in its own frame: x across from its box's left edge,
// y along from its box's start, upright or turned end for end.
FabricPoint local(const Extent& e, const PlanePoint& p, bool turned) {
  return turned ? FabricPoint{e.vMax - p.v, e.uMax - p.u} : FabricPoint{p.v - e.vMin, p.u - e.uMin};
}

ClipperLib::Path placedPath(const Polygon& shape, const Extent& e, bool turned, FabricPoint at) {
  ClipperLib::Path path;
  path.reserve(shape.size());
  for (const PlanePoint& p : shape) {
    const FabricPoint q = local(e, p, turned);
    path.push_back({static_cast<ClipperLib::cInt>(std::llround((q.x + at.x) * unitsPerMm)),
                    static_cast<ClipperLib::cInt>(std::llround((q.y + at.y) * unitsPerMm))});
  }
  return path;
}

// Whether two placed pieces cover any of the same fabric (more than a square
// micrometre's rounding).
bool overlap(const Polygon& shape, const Extent& e, bool turnedA, FabricPoint a, bool turnedB,
             FabricPoint b) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(placedPath(shape, e, turnedA, a), ClipperLib::ptSubject, true);
  clipper.AddPath(placedPath(shape, e, turnedB, b), ClipperLib::ptClip, true);
  ClipperLib::Paths common;
  clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  double area = 0;
  for (const auto& path : common) area += std::abs(ClipperLib::Area(path));
  return area > 1;
}

// The cut line grown by half the gap, so that two of them that touch leave
// the gap between the cut lines.
Polygon spaced(const Polygon& cut, double gapMm) {
  if (gapMm <= 0) return cut;
  ClipperLib::Path path;
  for (const PlanePoint& p : cut) {
    path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.v * unitsPerMm)),
                    static_cast<ClipperLib::cInt>(std::llround(p.u * unitsPerMm))});
  }
  ClipperLib::ClipperOffset offset;
  offset.ArcTolerance = 0.01 * unitsPerMm;
  offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths grown;
  offset.Execute(grown, gapMm / 2 * unitsPerMm);
  Polygon out;
  if (grown.empty()) return cut;
  const auto& largest = *std::max_element(grown.begin(), grown.end(), [](const auto& a, const auto& b) {
    return std::abs(ClipperLib::Area(a)) < std::abs(ClipperLib::Area(b));
  });
  for (const auto& p : largest) {
    out.push_back({static_cast<double>(p.Y) / unitsPerMm, static_cast<double>(p.X) / unitsPerMm});
  }
  return out;
}

double cross(FabricPoint o, FabricPoint a, FabricPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull, anticlockwise from the lowest point.
std::vector<FabricPoint> convexHull(std::vector<FabricPoint> points) {
  std::sort(points.begin(), points.end(), [](FabricPoint a, FabricPoint b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  if (points.size() < 3) return points;
  std::vector<FabricPoint> hull(2 * points.size());
  std::size_t k = 0;
  for (const FabricPoint& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  const auto lowest = std::min_element(hull.begin(), hull.end(), [](FabricPoint a, FabricPoint b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
  });
  std::rotate(hull.begin(), lowest, hull.end());
  return hull;
}

// The sum of two convex polygons, both anticlockwise from their lowest point:
// their edges merged in the order of their direction.
std::vector<FabricPoint> minkowskiSum(std::vector<FabricPoint> p, std::vector<FabricPoint> q) {
  const std::size_t n = p.size(), m = q.size();
  p.push_back(p[0]);
  p.push_back(p[1 % n]);
  q.push_back(q[0]);
  q.push_back(q[1 % m]);
  std::vector<FabricPoint> sum;
  sum.reserve(n + m);
  for (std::size_t i = 0, j = 0; i < n || j < m;) {
    sum.push_back({p[i].x + q[j].x, p[i].y + q[j].y});
    const double turn = (p[i + 1].x - p[i].x) * (q[j + 1].y - q[j].y) -
                        (p[i + 1].y - p[i].y) * (q[j + 1].x - q[j].x);
    // Once one polygon's edges are all used, the other's follow.
    const bool nextOfP = i < n && (turn >= 0 || j == m);
    const bool nextOfQ = j < m && (turn <= 0 || i == n);
    if (nextOfP) ++i;
    if (nextOfQ) ++j;
  }
  return sum;
}

// A convex region cut by lines of one direction: its two edges as functions
// of the position along the other, each with that position rising.
struct Slices {
  std::vector<FabricPoint> lower, upper;  // x the position, y the value
  double from = 0, to = 0;

  static double along(const std::vector<FabricPoint>& chain, double x) {
    const auto after = std::upper_bound(chain.begin(), chain.end(), x,
                                        [](double value, FabricPoint p) { return value < p.x; });
    if (after == chain.begin()) return chain.front().y;
    if (after == chain.end()) return chain.back().y;
    const FabricPoint b = *after, a = *(after - 1);
    return b.x == a.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  // The open range of the region on the line at x, or none.
  bool at(double x, double& low, double& high) const {
    if (x <= from + 1e-9 || x >= to - 1e-9) return false;
    low = along(lower, x);
    high = along(upper, x);
    return high > low;
  }
};

// `region` anticlockwise.
Slices slicesOf(const std::vector<FabricPoint>& region) {
  Slices slices;
  std::size_t left = 0, right = 0;
  for (std::size_t i = 0; i < region.size(); ++i) {
    if (region[i].x < region[left].x) left = i;
    if (region[i].x > region[right].x) right = i;
  }
  slices.from = region[left].x;
  slices.to = region[right].x;
  const std::size_t n = region.size();
  for (std::size_t i = left;; i = (i + 1) % n) {
    slices.lower.push_back(region[i]);
    if (i == right) break;
  }
  for (std::size_t i = right;; i = (i + 1) % n) {
    slices.upper.push_back(region[i]);
    if (i == left) break;
  }
  std::reverse(slices.upper.begin(), slices.upper.end());
  return slices;
}

// Where a second piece may not go against a first one: the offsets of the
// second's corner from the first's for which they overlap, a convex region,
// cut along the fabric (for a drop) and across it (for a slide).
struct Blocked {
  Slices alongX, alongY;
};

Blocked blockedBy(const std::vector<FabricPoint>& first, const std::vector<FabricPoint>& second) {
  std::vector<FabricPoint> negated;
  for (const FabricPoint& p : second) negated.push_back({-p.x, -p.y});
  const std::vector<FabricPoint> region = convexHull(minkowskiSum(first, convexHull(negated)));
  // Mirrored about the diagonal, and so clockwise: turned back anticlockwise.
  std::vector<FabricPoint> swapped;
  for (auto p = region.rbegin(); p != region.rend(); ++p) swapped.push_back({p->y, p->x});
  return {slicesOf(region), slicesOf(swapped)};
}

// The least value from `floor` up that lies in none of the open ranges.
double leastFree(std::vector<std::pair<double, double>>& spans, double floor) {
  std::sort(spans.begin(), spans.end());
  double at = floor;
  for (const auto& [from, to] : spans) {
    if (from >= at - 1e-9) break;
    at = std::max(at, to);
  }
  return at;
}

// The gores placed so far, and where the next may go: dropped along the
// fabric at a place across it, or slid across it at a place along it, as far
// as it goes towards the start or the first selvage. The contact test is with
// the convex hulls of the pieces, which cover them.
class Placer {
 public:
  Placer(const Polygon& shape, const Extent& e, double room) : room_(room) {
    std::vector<FabricPoint> points[2];
    for (const PlanePoint& p : shape) {
      points[0].push_back(local(e, p, false));
      points[1].push_back(local(e, p, true));
    }
    const std::vector<FabricPoint> hull[2] = {convexHull(points[0]), convexHull(points[1])};
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) blocked_[a][b] = blockedBy(hull[a], hull[b]);
    }
  }
  double room() const { return room_; }

  // From `first` on, the gores that a new one is tried against.
  double drop(const std::vector<PlacedGore>& gores, std::size_t first, bool turned, double x,
              double floor = 0) {
    spans_.clear();
    for (std::size_t i = first; i < gores.size(); ++i) {
      const PlacedGore& g = gores[i];
      double from = 0, to = 0;
      if (blocked_[g.turned][turned].alongX.at(x - g.corner.x, from, to)) {
        spans_.push_back({g.corner.y + from, g.corner.y + to});
      }
    }
    return leastFree(spans_, floor);
  }
  double slide(const std::vector<PlacedGore>& gores, std::size_t first, bool turned, double y,
               double floor) {
    spans_.clear();
    for (std::size_t i = first; i < gores.size(); ++i) {
      const PlacedGore& g = gores[i];
      double from = 0, to = 0;
      if (blocked_[g.turned][turned].alongY.at(y - g.corner.y, from, to)) {
        spans_.push_back({g.corner.x + from, g.corner.x + to});
      }
    }
    return leastFree(spans_, floor);
  }
  // The least shift along the fabric, from `floor` up, that takes all of
  // `band` clear of gores [first, end).
  double lift(const std::vector<PlacedGore>& gores, std::size_t first,
              const std::vector<PlacedGore>& band, double floor) {
    spans_.clear();
    for (const PlacedGore& n : band) {
      for (std::size_t i = first; i < gores.size(); ++i) {
        const PlacedGore& g = gores[i];
        double from = 0, to = 0;
        if (blocked_[g.turned][n.turned].alongX.at(n.corner.x - g.corner.x, from, to)) {
          spans_.push_back({g.corner.y + from - n.corner.y, g.corner.y + to - n.corner.y});
        }
      }
    }
    return leastFree(spans_, floor);
  }

  // The gore goes where it lies nearest the start, then nearest the first
  // selvage: every position across on a fine step, then closing in on the
  // best, for the bottom of a valley lies between two steps.
  PlacedGore dropped(const std::vector<PlacedGore>& gores, std::size_t first, int number,
                     const bool* onlyTurned = nullptr) {
    PlacedGore best{number, false, {0, 1e300}};
    const auto consider = [&](bool turned, double x) {
      x = std::clamp(x, 0.0, room_);
      const double y = drop(gores, first, turned, x);
      if (y < best.corner.y - 1e-6 || (y < best.corner.y + 1e-6 && x < best.corner.x - 1e-6)) {
        best.turned = turned;
        best.corner = {x, y};
      }
    };
    const double step = std::max(0.5, room_ / 3000);
    for (const bool turned : {false, true}) {
      if (onlyTurned && turned != *onlyTurned) continue;
      const int steps = static_cast<int>(std::floor(room_ / step));
      for (int k = 0; k <= steps; ++k) consider(turned, k * step);
      consider(turned, room_);
    }
    for (double width = step; width > 1e-4; width /= 2) {
      const FabricPoint at = best.corner;
      consider(best.turned, at.x - width);
      consider(best.turned, at.x + width);
    }
    return best;
  }

 private:
  double room_;
  Blocked blocked_[2][2];
  std::vector<std::pair<double, double>> spans_;
};

// Plain rows: every other gore turned and pushed against its neighbour until
// they touch (halving the gap between a shift that overlaps and one that does
// not, to a micrometre), the rows a whole gore apart.
std::vector<PlacedGore> rows(const Polygon& shape, const Extent& e, const FabricLayout& layout,
                             int count) {
  const double span = layout.pieceWidth + layout.cutGap;
  double lo = 0, hi = span;
  while (hi - lo > 1e-3) {
    const double mid = (lo + hi) / 2;
    (overlap(shape, e, false, {0, 0}, true, {mid, 0}) ? lo : hi) = mid;
  }
  // Two apart, the gores are turned alike, and their boxes must not meet.
  const double pitch = std::max(hi, span / 2);
  const int perRow = std::min(
      count, 1 + static_cast<int>(std::floor((layout.fabricWidth - layout.pieceWidth) / pitch +
                                             1e-9)));
  std::vector<PlacedGore> gores;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow, place = i % perRow;
    gores.push_back(
        {i + 1, place % 2 == 1, {place * pitch, row * (layout.pieceLength + layout.cutGap)}});
  }
  return gores;
}

// Every gore in turn dropped where it lies nearest the start.
std::vector<PlacedGore> dropEach(Placer& placer, int count, bool firstTurned) {
  std::vector<PlacedGore> gores;
  for (int i = 0; i < count; ++i) {
    gores.push_back(placer.dropped(gores, 0, i + 1, i == 0 ? &firstTurned : nullptr));
  }
  return gores;
}

// Bricks: a band of gores across the fabric, upright ones at its start and
// turned ones `rise` further along, each slid against the one before; the
// bands repeated along the fabric, each dropped onto the one before; and a
// short last band either a part of a band or each of its gores dropped into
// the valleys, whichever ends nearer the start.
std::vector<PlacedGore> bands(Placer& placer, int count, double rise, bool firstTurned) {
  std::vector<PlacedGore> band;
  for (bool turned = firstTurned; static_cast<int>(band.size()) < count; turned = !turned) {
    const double y = turned ? rise : 0;
    const std::size_t near = band.size() > 4 ? band.size() - 4 : 0;
    const double x = band.empty() ? 0 : placer.slide(band, near, turned, y, band.back().corner.x);
    if (x > placer.room() + 1e-9) break;
    band.push_back({0, turned, {x, y}});
  }
  const std::size_t perBand = band.size();
  // The shift from one band to the next, clear of the band before and the one
  // before that.
  std::vector<PlacedGore> two = band;
  double pitch = placer.lift(two, 0, band, 0);
  for (PlacedGore g : band) {
    g.corner.y += pitch;
    two.push_back(g);
  }
  pitch = std::max(pitch, placer.lift(two, 0, band, 2 * pitch) / 2);
  const std::size_t full = static_cast<std::size_t>(count) / perBand;
  std::vector<PlacedGore> gores;
  for (std::size_t b = 0; b < full; ++b) {
    for (PlacedGore g : band) {
      g.corner.y += static_cast<double>(b) * pitch;
      gores.push_back(g);
    }
  }
  const std::size_t rest = static_cast<std::size_t>(count) - full * perBand;
  if (rest > 0) {
    const std::size_t near = gores.size() > 2 * perBand ? gores.size() - 2 * perBand : 0;
    std::vector<PlacedGore> part(band.begin(), band.begin() + static_cast<std::ptrdiff_t>(rest));
    const double shift = placer.lift(gores, near, part, 0);
    std::vector<PlacedGore> asPart = gores, asDropped = gores;
    for (PlacedGore g : part) {
      g.corner.y += shift;
      asPart.push_back(g);
    }
    double partEnd = 0, droppedEnd = 0;
    for (const PlacedGore& g : asPart) partEnd = std::max(partEnd, g.corner.y);
    if (perBand <= 40) {
      for (std::size_t i = 0; i < rest; ++i) asDropped.push_back(placer.dropped(asDropped, near, 0));
      for (const PlacedGore& g : asDropped) droppedEnd = std::max(droppedEnd, g.corner.y);
    }
    gores = perBand <= 40 && droppedEnd < partEnd ? std::move(asDropped) : std::move(asPart);
  }
  for (std::size_t i = 0; i < gores.size(); ++i) gores[i].number = static_cast<int>(i) + 1;
  return gores;
}

double farEnd(const std::vector<PlacedGore>& gores, double pieceLength) {
  double far = 0;
  for (const PlacedGore& g : gores) far = std::max(far, g.corner.y + pieceLength);
  return far;
}

// Whether no two pieces of the layout overlap, by Clipper on the pieces
// themselves.
bool apart(const Polygon& shape, const Extent& e, const FabricLayout& layout,
           std::vector<PlacedGore> gores) {
  const double span = layout.pieceWidth + layout.cutGap,
               along = layout.pieceLength + layout.cutGap;
  std::sort(gores.begin(), gores.end(),
            [](const PlacedGore& a, const PlacedGore& b) { return a.corner.y < b.corner.y; });
  for (std::size_t i = 0; i < gores.size(); ++i) {
    for (std::size_t j = i + 1; j < gores.size() && gores[j].corner.y - gores[i].corner.y < along;
         ++j) {
      const PlacedGore &a = gores[i], &b = gores[j];
      if (std::abs(a.corner.x - b.corner.x) >= span) continue;
      if (overlap(shape, e, a.turned, a.corner, b.turned, b.corner)) return false;
    }
  }
  return true;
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

FabricLayout layOutGores(const Polygon& cut, int count, double fabricWidthMm, double cutGapMm) {
  FabricLayout layout;
  const Extent e = extentOf(cut);
  layout.fabricWidth = fabricWidthMm;
  layout.cutGap = std::max(0.0, cutGapMm);
  layout.pieceWidth = e.vMax - e.vMin;
  layout.pieceLength = e.uMax - e.uMin;
  layout.areaBound = count * polygonArea(cut) / fabricWidthMm;
  if (count < 1 || layout.pieceWidth > fabricWidthMm) return layout;
  layout.fits = true;

  const Polygon shape = spaced(cut, layout.cutGap);
  layout.gores = rows(shape, e, layout, count);
  layout.rowsLength = farEnd(layout.gores, layout.pieceLength);
  layout.length = layout.rowsLength;
  if (count < 2) return layout;
  Placer placer(shape, e, fabricWidthMm - layout.pieceWidth);
  // The shortest that Clipper finds sound, the pieces themselves tested
  // rather than their hulls.
  std::vector<std::pair<double, std::vector<PlacedGore>>> tried;
  const auto keep = [&](std::vector<PlacedGore> gores) {
    const double length = farEnd(gores, layout.pieceLength);
    if (length < layout.length - 1e-6) tried.push_back({length, std::move(gores)});
  };
  for (const bool firstTurned : {false, true}) {
    if (count <= mostDroppedGores) keep(dropEach(placer, count, firstTurned));
    const double step = layout.pieceLength / riseSteps;
    double bestRise = 0, bestLength = 1e300;
    const auto tryRise = [&](double rise) {
      if (rise < 0 || rise > layout.pieceLength) return;
      std::vector<PlacedGore> gores = bands(placer, count, rise, firstTurned);
      const double length = farEnd(gores, layout.pieceLength);
      if (length < bestLength) {
        bestLength = length;
        bestRise = rise;
      }
      keep(std::move(gores));
    };
    for (int k = 0; k <= riseSteps; ++k) tryRise(step * k);
    // Closer in around the best rise: the bands' fit changes between steps.
    for (double width = step / 2; width > step / 64; width /= 2) {
      const double at = bestRise;
      tryRise(at - width);
      tryRise(at + width);
    }
  }
  std::stable_sort(tried.begin(), tried.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [length, gores] : tried) {
    if (apart(shape, e, layout, gores)) {
      layout.gores = std::move(gores);
      layout.length = length;
      layout.brick = true;
      break;
    }
  }
  return layout;
}

std::vector<FabricPoint> placedOutline(const Polygon& cut, const PlacedGore& gore) {
  const Extent e = extentOf(cut);
  std::vector<FabricPoint> points;
  points.reserve(cut.size());
  for (const PlanePoint& p : cut) {
    const FabricPoint q = local(e, p, gore.turned);
    points.push_back({gore.corner.x + q.x, gore.corner.y + q.y});
  }
  return points;
}

}  // namespace canopex::templates
