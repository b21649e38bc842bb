#include "template/geometry/seam_label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "template/pattern_text_box.h"
#include "template/text_metrics.h"

namespace canopex::templates {

namespace {

// One side of the sewing line from the base up to the apex (or the vent's
// edge), with the length along it to each point.
struct EdgeChain {
  std::vector<PlanePoint> points;
  std::vector<double> along;

  double length() const { return along.back(); }
  PlanePoint at(double s) const {
    const auto next = std::upper_bound(along.begin(), along.end(), s);
    if (next == along.begin()) return points.front();
    if (next == along.end()) return points.back();
    const std::size_t i = static_cast<std::size_t>(next - along.begin());
    const double t = (s - along[i - 1]) / (along[i] - along[i - 1]);
    return {points[i - 1].u + (points[i].u - points[i - 1].u) * t,
            points[i - 1].v + (points[i].v - points[i - 1].v) * t};
  }
};

EdgeChain chainOf(const Polygon& sewing, GoreEdge edge) {
  EdgeChain chain;
  const std::size_t n = sewing.size();
  if (edge == GoreEdge::Right) {
    // Counter-clockwise from the base's right corner: up the right side.
    chain.points.push_back(sewing[0]);
    for (std::size_t i = 1; i < n && sewing[i].u >= sewing[i - 1].u && sewing[i].v >= 0; ++i) {
      chain.points.push_back(sewing[i]);
    }
  } else {
    // Back from the base's left corner: up the left side.
    chain.points.push_back(sewing[n - 1]);
    for (std::size_t i = n - 1; i >= 1 && sewing[i - 1].u >= sewing[i].u && sewing[i - 1].v <= 0;
         --i) {
      chain.points.push_back(sewing[i - 1]);
    }
  }
  chain.along.push_back(0);
  for (std::size_t i = 1; i < chain.points.size(); ++i) {
    const PlanePoint a = chain.points[i - 1], b = chain.points[i];
    chain.along.push_back(chain.along.back() + std::hypot(b.u - a.u, b.v - a.v));
  }
  return chain;
}

// The text's box lengthened by `more` at both ends along its reading.
PlaneBox lengthened(const PatternText& text, double more) {
  PlaneBox box = textCorners(text);
  const PlanePoint along = readingDirection(text);
  for (const std::size_t i : {0, 1, 2, 3}) {
    const double by = i == 0 || i == 3 ? -more : more;
    box[i] = {box[i].u + along.u * by, box[i].v + along.v * by};
  }
  return box;
}

constexpr double degrees = 180 / 3.14159265358979323846;
// How far apart the places tried along the edge lie.
constexpr double stepMm = 0.5;
constexpr double sizes[] = {2.5, 2.0, 1.5};

}  // namespace

std::optional<PatternText> seamLabel(const Polygon& sewing, GoreEdge edge, double allowanceMm,
                                     const std::string& text, const LabelRoom& room) {
  if (sewing.size() < 3) return std::nullopt;
  const EdgeChain chain = chainOf(sewing, edge);
  if (chain.points.size() < 2) return std::nullopt;
  // Placed a hair further off than the clearance asked of it, for the
  // rounding of its angle.
  const double c = labelClearanceMm + 0.02;
  const double farthest = std::min(seamLabelReachMm, chain.length() / 2);
  // In the band at the largest size it holds, else inside the sewing line.
  struct Way {
    bool inBand;
    double size;
  };
  std::vector<Way> ways;
  for (const double size : sizes) ways.push_back({true, size});
  ways.push_back({false, sizes[0]});
  for (const Way& way : ways) {
    const double width = textWidth(text, way.size), height = way.size * 1.25;
    if (way.inBand && allowanceMm < height + 2 * c) continue;
    for (double s = 0; s <= farthest && s + width <= chain.length(); s += stepMm) {
      // Along the chord of the edge under the text, up towards the apex.
      const PlanePoint a = chain.at(s), b = chain.at(s + width);
      const double length = std::hypot(b.u - a.u, b.v - a.v);
      if (length == 0) continue;
      const PlanePoint up{(b.u - a.u) / length, (b.v - a.v) / length};
      const PlanePoint out = edge == GoreEdge::Right ? PlanePoint{-up.v, up.u}
                                                     : PlanePoint{up.v, -up.u};
      // How far the edge bulges out beyond the chord, and falls back inside
      // its line, along the text and the room it keeps at both ends.
      const double from = s - way.size, to = s + width + way.size;
      double bulge = 0, fall = 0;
      const auto take = [&](PlanePoint p) {
        const double off = (p.u - a.u) * out.u + (p.v - a.v) * out.v;
        bulge = std::max(bulge, off);
        fall = std::min(fall, off);
      };
      take(chain.at(from));
      take(chain.at(to));
      for (auto i = std::upper_bound(chain.along.begin(), chain.along.end(), from);
           i != chain.along.end() && *i < to; ++i) {
        take(chain.points[static_cast<std::size_t>(i - chain.along.begin())]);
      }
      // The box's inner side, out from the chord: centred in the band (the cut
      // line lies the allowance out from the sewing line), or its clearance
      // inside the sewing line.
      double inner = fall - c - height;
      if (way.inBand) {
        const double spare = allowanceMm + fall - bulge - height;
        if (spare < 2 * c) continue;
        inner = bulge + spare / 2;
      }
      const double base = inner + way.size / 4;
      // The right edge read down from its upper end, the left one up from its
      // lower end: from the left, the top outwards on both.
      const PlanePoint start = edge == GoreEdge::Right ? b : a;
      const PlanePoint reading = edge == GoreEdge::Right ? PlanePoint{-up.u, -up.v} : up;
      PatternText label{{start.u + out.u * base, start.v + out.v * base},
                        way.size,
                        text,
                        std::atan2(reading.u, reading.v) * degrees};
      if (label.angle < -90 || label.angle > 90) label = turnedOver(label);
      if (room.clear(lengthened(label, way.size), labelClearanceMm)) return label;
    }
  }
  return std::nullopt;
}

}  // namespace canopex::templates
