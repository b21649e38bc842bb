#include "template/geometry/free_space.h"

#include <algorithm>
#include <cmath>

#include "template/geometry/segment_clip.h"

namespace canopex::templates {

FreeSpace::FreeSpace(PageBox area, double cell, double clearance)
    : area_(area), cell_(cell), clearance_(clearance) {
  columns_ = std::max(0, static_cast<int>(std::floor(area.width() / cell)));
  rows_ = std::max(0, static_cast<int>(std::floor(area.height() / cell)));
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
}

int FreeSpace::columnOf(double x) const {
  return static_cast<int>(std::floor((x - area_.left) / cell_));
}
int FreeSpace::rowOf(double y) const { return static_cast<int>(std::floor((y - area_.top) / cell_)); }

void FreeSpace::take(int column, int row) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  cells_[row * columns_ + column] = 1;
  summed_ = false;
}

void FreeSpace::takeRow(int row, int first, int last) {
  if (first > last) return;
  unsigned char* cells = &cells_[static_cast<std::size_t>(row) * columns_];
  std::fill(cells + first, cells + last + 1, 1);
  summed_ = false;
}

namespace {

// The part of the segment inside the box; false when none is.
bool clipToBox(PagePoint& a, PagePoint& b, const PageBox& box) {
  double t0, t1;
  if (!clipSegment(a, b, box, t0, t1)) return false;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const PagePoint from = a;
  a = {from.x + t0 * dx, from.y + t0 * dy};
  b = {from.x + t1 * dx, from.y + t1 * dy};
  return true;
}

// The outline cut down to the box (Sutherland and Hodgman's clipping, one
// side of the box at a time): what it encloses inside the box, with the box's
// edges where the outline ran outside.
std::vector<PagePoint> clippedOutline(const std::vector<PagePoint>& outline, const PageBox& box) {
  std::vector<PagePoint> points = outline;
  const auto side = [&](auto inside, auto cross) {
    std::vector<PagePoint> kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const PagePoint a = points[i], b = points[(i + 1) % points.size()];
      if (inside(a)) {
        kept.push_back(a);
        if (!inside(b)) kept.push_back(cross(a, b));
      } else if (inside(b)) {
        kept.push_back(cross(a, b));
      }
    }
    points = std::move(kept);
  };
  const auto atX = [](double x) {
    return [x](PagePoint a, PagePoint b) {
      return PagePoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
  };
  const auto atY = [](double y) {
    return [y](PagePoint a, PagePoint b) {
      return PagePoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
  };
  side([&](PagePoint p) { return p.x >= box.left; }, atX(box.left));
  side([&](PagePoint p) { return p.x <= box.right; }, atX(box.right));
  side([&](PagePoint p) { return p.y >= box.top; }, atY(box.top));
  side([&](PagePoint p) { return p.y <= box.bottom; }, atY(box.bottom));
  return points;
}

}  // namespace

void FreeSpace::takeBox(const PageBox& box) {
  const PageBox wide{box.left - clearance_, box.top - clearance_, box.right + clearance_,
                     box.bottom + clearance_};
  if (!wide.meets(area_)) return;
  const int c0 = std::max(0, columnOf(wide.left)), c1 = std::min(columns_ - 1, columnOf(wide.right));
  const int r0 = std::max(0, rowOf(wide.top)), r1 = std::min(rows_ - 1, rowOf(wide.bottom));
  for (int r = r0; r <= r1; ++r) takeRow(r, c0, c1);
}

void FreeSpace::takeLine(PagePoint from, PagePoint to) {
  const double reach = clearance_;
  // Only the part that can take a cell of the area.
  const PageBox near{area_.left - reach - cell_, area_.top - reach - cell_,
                     area_.right + reach + cell_, area_.bottom + reach + cell_};
  if (!clipToBox(from, to, near)) return;
  // Steps of half a cell along the line, each marking the cells within the
  // clearance of it.
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ / 2))));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double x = from.x + (to.x - from.x) * t, y = from.y + (to.y - from.y) * t;
    if (x < area_.left - reach || x > area_.right + reach || y < area_.top - reach ||
        y > area_.bottom + reach) {
      continue;
    }
    for (int r = rowOf(y - reach); r <= rowOf(y + reach); ++r) {
      for (int c = columnOf(x - reach); c <= columnOf(x + reach); ++c) take(c, r);
    }
  }
}

void FreeSpace::takeInside(const std::vector<PagePoint>& whole) {
  if (whole.size() < 3) return;
  // What lies beyond the area takes nothing: the outline is cut down to it
  // (and a little more, for the clearance) first.
  const double reach = clearance_ + cell_;
  const std::vector<PagePoint> outline = clippedOutline(
      whole, {area_.left - reach, area_.top - reach, area_.right + reach, area_.bottom + reach});
  if (outline.size() < 3) return;
  // The edge, for the cells that it only cuts across.
  for (std::size_t i = 0; i < outline.size(); ++i) {
    takeLine(outline[i], outline[(i + 1) % outline.size()]);
  }
  // Each row of cells, at its middle: the stretches between crossings of the
  // outline are inside, by the even-odd rule.
  for (int r = 0; r < rows_; ++r) {
    const double y = area_.top + (r + 0.5) * cell_;
    std::vector<double> crossings;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      const PagePoint a = outline[i], b = outline[j];
      if ((a.y > y) != (b.y > y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      takeRow(r, std::max(0, columnOf(crossings[k])),
              std::min(columns_ - 1, columnOf(crossings[k + 1])));
    }
  }
}

const std::vector<int>& FreeSpace::sums() {
  if (summed_) return sums_;
  sums_.assign(static_cast<std::size_t>(columns_ + 1) * static_cast<std::size_t>(rows_ + 1), 0);
  // Row by row: the row's own running count over the sums of the row above.
  const std::size_t stride = static_cast<std::size_t>(columns_) + 1;
  for (int r = 0; r < rows_; ++r) {
    const unsigned char* row = &cells_[static_cast<std::size_t>(r) * columns_];
    const int* above = &sums_[static_cast<std::size_t>(r) * stride];
    int* here = &sums_[(static_cast<std::size_t>(r) + 1) * stride];
    int count = 0;
    for (int c = 0; c < columns_; ++c) {
      count += row[c] != 0 ? 1 : 0;
      here[c + 1] = above[c + 1] + count;
    }
  }
  summed_ = true;
  return sums_;
}

std::optional<PageBox> FreeSpace::place(double width, double height, Corner corner) {
  const bool right = corner == Corner::BottomRight || corner == Corner::TopRight;
  const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
  return placeNear(width, height,
                   {right ? area_.right - width / 2 : area_.left + width / 2,
                    bottom ? area_.bottom - height / 2 : area_.top + height / 2});
}

std::optional<PageBox> FreeSpace::placeNear(double width, double height, PagePoint target) {
  const int w = static_cast<int>(std::ceil(width / cell_));
  const int h = static_cast<int>(std::ceil(height / cell_));
  if (w > columns_ || h > rows_ || w <= 0 || h <= 0) return std::nullopt;
  const std::vector<int>& summed = sums();
  const auto at = [&](int c, int r) { return summed[r * (columns_ + 1) + c]; };
  // Too few cells free for the box anywhere: no need to look.
  if (static_cast<long>(columns_) * rows_ - at(columns_, rows_) < static_cast<long>(w) * h) {
    return std::nullopt;
  }
  // Each place's offset from the target along x (by its column) and along y
  // (by its row). The places are tried nearest first along each: a row whose
  // own offset is already farther than the best place found holds no nearer
  // one, nor do the rows after it, and in a row the columns after one that is
  // farther are no nearer. Of places equally near, the first row by row wins,
  // as a search of every place in order finds.
  const int places = columns_ - w + 1, lines = rows_ - h + 1;
  std::vector<double> across(static_cast<std::size_t>(places));
  std::vector<double> down(static_cast<std::size_t>(lines));
  for (int c = 0; c < places; ++c) across[c] = area_.left + c * cell_ + width / 2 - target.x;
  for (int r = 0; r < lines; ++r) down[r] = area_.top + r * cell_ + height / 2 - target.y;
  // The offsets rise with the index: outwards from the first that is not
  // negative, the nearer side first (the lower index of two as near).
  const auto nearestFirst = [](const std::vector<double>& offsets) {
    const int n = static_cast<int>(offsets.size());
    std::vector<int> order;
    order.reserve(offsets.size());
    int high =
        static_cast<int>(std::lower_bound(offsets.begin(), offsets.end(), 0.0) - offsets.begin());
    int low = high - 1;
    while (low >= 0 || high < n) {
      if (high >= n || (low >= 0 && std::fabs(offsets[low]) <= std::fabs(offsets[high]))) {
        order.push_back(low--);
      } else {
        order.push_back(high++);
      }
    }
    return order;
  };
  const std::vector<int> columnOrder = nearestFirst(across), rowOrder = nearestFirst(down);
  bool found = false;
  int bestColumn = 0, bestRow = 0;
  double bestDistance = 0;
  for (const int r : rowOrder) {
    const double dy = down[r];
    if (found && dy * dy > bestDistance) break;
    for (const int c : columnOrder) {
      const double dx = across[c];
      const double distance = dx * dx + dy * dy;
      if (found && distance > bestDistance) break;
      if (at(c + w, r + h) - at(c, r + h) - at(c + w, r) + at(c, r) != 0) continue;
      const bool before = r < bestRow || (r == bestRow && c < bestColumn);
      if (!found || distance < bestDistance || before) {
        found = true;
        bestColumn = c;
        bestRow = r;
        bestDistance = distance;
      }
    }
  }
  if (!found) return std::nullopt;
  const double left = area_.left + bestColumn * cell_, top = area_.top + bestRow * cell_;
  const PageBox best{left, top, left + width, top + height};
  takeBox(best);
  return best;
}

}  // namespace canopex::templates
