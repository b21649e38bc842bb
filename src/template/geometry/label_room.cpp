/*
 * Tells whether a box on the pattern has room for a label, from exact distances to lines and to
 * other texts. The constructor indexes both once by their upright bounding boxes; clear() takes
 * from the indexes what lies near and measures just that, while texts given to add() later are
 * kept in a plain list and measured one by one. The indexes work in x and y, so v goes in as x and
 * u as y. linesOf() gathers a gore's lines in the form the constructor takes.
 */
#include "template/geometry/label_room.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "template/pattern_text_box.h"

namespace canopex::templates {

namespace {

// Positive when b lies left of the way from o to a, with v drawn to the right and u upwards; 0
// when the three are in line.
double cross(PlanePoint o, PlanePoint a, PlanePoint b) {
  return (a.v - o.v) * (b.u - o.u) - (a.u - o.u) * (b.v - o.v);
}

double pointToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double du = b.u - a.u, dv = b.v - a.v;
  // The squared length. A segment of no length would divide by zero below, so t stays 0 and its
  // one point is measured.
  const double length = du * du + dv * dv;
  const double t =
      length == 0 ? 0 : std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / length, 0.0, 1.0);
  return std::hypot(p.u - (a.u + t * du), p.v - (a.v + t * dv));
}

bool crossing(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d) {
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  // Strict signs: segments that only touch or lie along each other fail here, and
  // segmentToSegment() gets their 0 from the ends instead.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double segmentToSegment(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d) {
  if (crossing(a, b, c, d)) return 0;
  return std::min({pointToSegment(a, c, d), pointToSegment(b, c, d), pointToSegment(c, a, b),
                   pointToSegment(d, a, b)});
}

// Works whichever way round the corners run; a point on an edge counts as inside.
bool inside(PlanePoint p, const PlaneBox& box) {
  bool left = false, right = false;
  for (std::size_t i = 0; i < box.size(); ++i) {
    const double side = cross(box[i], box[(i + 1) % box.size()], p);
    left = left || side > 0;
    right = right || side < 0;
  }
  return !(left && right);
}

// Measures from the edges of `one` alone, so it isn't 0 when `other` lies wholly inside `one`.
// That is why clear() asks both ways round.
double boxToBox(const PlaneBox& one, const PlaneBox& other) {
  double least = 1e300;
  for (std::size_t i = 0; i < one.size(); ++i) {
    least = std::min(least, distanceToBox(one[i], one[(i + 1) % one.size()], other));
  }
  return least;
}

IndexBox indexBox(const PlaneBox& box) {
  IndexBox b{box[0].v, box[0].u, box[0].v, box[0].u};
  for (const PlanePoint& p : box) {
    b = {std::min(b.left, p.v), std::min(b.top, p.u), std::max(b.right, p.v),
         std::max(b.bottom, p.u)};
  }
  return b;
}

// Cells of about one thing each, and no smaller than a few millimetres.
double cellFor(const std::vector<IndexBox>& boxes) {
  if (boxes.empty()) return 1;
  double left = boxes[0].left, top = boxes[0].top, right = boxes[0].right,
         bottom = boxes[0].bottom;
  for (const IndexBox& b : boxes) {
    left = std::min(left, b.left);
    top = std::min(top, b.top);
    right = std::max(right, b.right);
    bottom = std::max(bottom, b.bottom);
  }
  // 100 boxes spread over 1000 by 200 mm give cells of about 45 mm; boxes all on one line have no
  // area and get 5.
  return std::max(5.0, std::sqrt((right - left) * (bottom - top) /
                                 static_cast<double>(boxes.size())));
}

}  // namespace

double distanceToBox(PlanePoint a, PlanePoint b, const PlaneBox& box) {
  if (inside(a, box) || inside(b, box)) return 0;
  double least = 1e300;
  for (std::size_t i = 0; i < box.size(); ++i) {
    least = std::min(least, segmentToSegment(a, b, box[i], box[(i + 1) % box.size()]));
  }
  return least;
}

LabelRoom::LabelRoom(std::vector<PatternLine> lines, std::vector<PatternText> texts)
    : lines_(std::move(lines)) {
  std::vector<IndexBox> boxes;
  boxes.reserve(lines_.size());
  for (const PatternLine& line : lines_) {
    boxes.push_back(indexBox({line.from, line.to, line.from, line.to}));
  }
  // The index answers with positions in `lines_`, so that vector must keep its order from here on.
  lineIndex_ = BoxIndex(boxes, cellFor(boxes));
  boxes.clear();
  for (const PatternText& text : texts) {
    texts_.push_back(textCorners(text));
    boxes.push_back(indexBox(texts_.back()));
  }
  textIndex_ = BoxIndex(boxes, cellFor(boxes));
}

bool LabelRoom::clear(const PlaneBox& box, double clearance) const {
  IndexBox near = indexBox(box);
  // Widened by the clearance, or a line just outside the box but too close to it would not be
  // looked up.
  near = {near.left - clearance, near.top - clearance, near.right + clearance,
          near.bottom + clearance};
  for (const std::size_t i : lineIndex_.meeting(near)) {
    if (distanceToBox(lines_[i].from, lines_[i].to, box) < clearance) return false;
  }
  for (const std::size_t i : textIndex_.meeting(near)) {
    if (boxToBox(texts_[i], box) < clearance || boxToBox(box, texts_[i]) < clearance) return false;
  }
  return std::none_of(added_.begin(), added_.end(), [&](const PlaneBox& other) {
    return boxToBox(other, box) < clearance || boxToBox(box, other) < clearance;
  });
}

void LabelRoom::add(const PatternText& text) { added_.push_back(textCorners(text)); }

std::vector<PatternLine> linesOf(const GoreTemplate& gore) {
  std::vector<PatternLine> lines;
  for (const Polygon* outline : {&gore.sewing, &gore.cut}) {
    for (std::size_t i = 0; i < outline->size(); ++i) {
      // The last point is joined to the first, so an outline must not repeat its first point to be
      // closed.
      lines.push_back({(*outline)[i], (*outline)[(i + 1) % outline->size()]});
    }
  }
  lines.push_back(gore.centre);
  lines.insert(lines.end(), gore.grainArrow.begin(), gore.grainArrow.end());
  lines.insert(lines.end(), gore.ticks.begin(), gore.ticks.end());
  for (const Polygon& notch : gore.notches) {
    for (std::size_t i = 0; i < notch.size(); ++i) {
      lines.push_back({notch[i], notch[(i + 1) % notch.size()]});
    }
  }
  return lines;
}

}  // namespace canopex::templates
