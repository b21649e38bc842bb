#include "template/geometry/label_placement.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "template/geometry/label_room.h"
#include "template/geometry/seam_label.h"
#include "template/pattern_styles.h"
#include "template/pattern_text_box.h"

namespace canopex::templates {

namespace {

// Where a point of the upright sheet lies on the sheet as laid on the pages:
// turned a quarter clockwise, the apex to the right.
PagePoint laidOut(const Tiling& tiling, const Sheet& sheet, PlanePoint p) {
  const SheetPoint s = sheet.at(p);
  if (!tiling.turned) return {s.x, s.y};
  return {sheet.height() - s.y, s.x};
}

PageBox boxAround(std::initializer_list<PagePoint> points) {
  PageBox box{1e300, 1e300, -1e300, -1e300};
  for (const PagePoint p : points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

// A text of the pattern on the laid-out sheet: from its base line up by its
// size, and a quarter of it below for the descenders, along its reading.
PageBox laidOutTextBox(const Tiling& t, const Sheet& s, const PatternText& text) {
  const std::array<PlanePoint, 4> c = textCorners(text);
  return boxAround({laidOut(t, s, c[0]), laidOut(t, s, c[1]), laidOut(t, s, c[2]),
                    laidOut(t, s, c[3])});
}

// A turned text as the laid-out sheet shows it: read from the left there too.
// Turned a quarter, a text reads a quarter further clockwise.
PatternText readableLaidOut(const Tiling& t, const PatternText& text) {
  if (!t.turned || text.angle == 0) return text;
  return text.angle - 90 < -90 ? turnedOver(text) : text;
}

// Whether the box straddles one of the lines where pages end or strips begin,
// or lies under the trim line just inside a page's left or top edge (which
// pages have one is known only once the labels are placed, so every page's
// left and top edges are kept as if they had).
bool straddles(const PageBox& box, const Tiling& t) {
  constexpr double slack = 0.3;
  const double trim = trimLineInsetMm + trimLine.width / 2;
  for (int c = 0; c < t.columns && c < 100000; ++c) {
    const double x = t.windowLeft(c);
    if (box.left < x + trim + slack && box.right > x - slack) return true;
    const double right = x + t.area.width;
    if (box.left < right + slack && box.right > right - slack) return true;
  }
  for (int r = 0; r < t.rows && r < 100000; ++r) {
    const double y = t.windowTop(r);
    if (box.top < y + trim + slack && box.bottom > y - slack) return true;
    const double bottom = y + t.area.height;
    if (box.top < bottom + slack && box.bottom > bottom - slack) return true;
  }
  return false;
}

}  // namespace

LaidOut layOut(const GoreTemplate& gore, const Tiling& t, const Sheet& s) {
  LaidOut laid;
  for (const PlanePoint& p : gore.cut) laid.piece.push_back(laidOut(t, s, p));
  const auto add = [&](const PatternLine& line) {
    laid.lines.push_back({laidOut(t, s, line.from), laidOut(t, s, line.to)});
  };
  for (std::size_t i = 0; i < gore.sewing.size(); ++i) {
    add({gore.sewing[i], gore.sewing[(i + 1) % gore.sewing.size()]});
  }
  add(gore.centre);
  for (const auto& line : gore.grainArrow) add(line);
  for (const auto& line : gore.ticks) add(line);
  for (const Polygon& notch : gore.notches) {
    for (std::size_t i = 0; i < notch.size(); ++i) add({notch[i], notch[(i + 1) % notch.size()]});
  }
  // A label moved keeps clear of every line on the piece, as it was placed.
  const LabelRoom room(linesOf(gore), {});
  const auto clearOfLines = [&](const PatternText& text) {
    return room.clear(textCorners(text), labelClearanceMm);
  };
  // The grain's name, moved on along the arrow's line where an edge would cut
  // it: away from the head it is beside, which would run through it.
  laid.grain = gore.grainLabel;
  if (gore.grainLabel) {
    const PatternText& given = *gore.grainLabel;
    const double away =
        gore.grainArrow.empty() || given.at.u >= gore.grainArrow.front().to.u ? 1 : -1;
    for (double shift = 0; shift <= 20; shift += 0.25) {
      PatternText moved = given;
      moved.at.u += away * shift;
      if (straddles(laidOutTextBox(t, s, moved), t)) continue;
      if (shift > 0 && !clearOfLines(moved)) continue;
      laid.grain = moved;
      break;
    }
    laid.grainBox = laidOutTextBox(t, s, *laid.grain);
    laid.labelBoxes.push_back(*laid.grainBox);
  }
  // A tick label that a page's edge or a strip's edge would cut is moved
  // along the centre line by up to its own size, to lie wholly on one side;
  // where that would put it on another label or a line, it is left out.
  std::vector<PatternText> labels = gore.tickLabels;
  labels.insert(labels.end(), gore.allowanceLabels.begin(), gore.allowanceLabels.end());
  for (const PatternText& given : labels) {
    const PatternText label = readableLaidOut(t, given);
    // An upright label moves up or down the centre line; one along an edge
    // along its own reading, which keeps it along the edge.
    const PlanePoint along = label.angle == 0 ? PlanePoint{1, 0} : readingDirection(label);
    std::optional<PatternText> placed;
    for (double shift = 0; shift <= label.size && !placed; shift += 0.25) {
      for (const double sign : {1.0, -1.0}) {
        PatternText moved = label;
        moved.at.u += sign * shift * along.u;
        moved.at.v += sign * shift * along.v;
        const PageBox box = laidOutTextBox(t, s, moved);
        if (straddles(box, t)) continue;
        // The labels follow the centre line up: only the last few and the
        // grain's name can be in the way.
        const std::size_t from = laid.labelBoxes.size() > 4 ? laid.labelBoxes.size() - 4 : 0;
        const bool crowded =
            (laid.grainBox && laid.grainBox->meets(box)) ||
            std::any_of(laid.labelBoxes.begin() + static_cast<std::ptrdiff_t>(from),
                        laid.labelBoxes.end(), [&](const PageBox& other) { return other.meets(box); });
        if (crowded) continue;
        if (shift > 0 && !clearOfLines(moved)) continue;
        placed = moved;
        break;
      }
    }
    if (!placed) continue;
    laid.labels.push_back(*placed);
    laid.labelBoxes.push_back(laidOutTextBox(t, s, *placed));
  }
  return laid;
}

}  // namespace canopex::templates
