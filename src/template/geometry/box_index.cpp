/*
 * Finds which of many boxes may meet a window without testing them all. The constructor measures
 * the boxes' common extent, lays a grid over it and files each box's index under every cell it
 * touches. A query gathers the indices from the cells under the window, so its answer is by cell
 * and may include near misses.
 */
#include "template/geometry/box_index.h"

#include <algorithm>
#include <cmath>

namespace canopex::templates {

namespace {

// A grid of at most this many cells, whatever the sheet.
constexpr double mostCells = 4'000'000;

}  // namespace

BoxIndex::BoxIndex(const std::vector<IndexBox>& boxes, double cell) : count_(boxes.size()) {
  if (boxes.empty()) return;
  double right = boxes.front().right, bottom = boxes.front().bottom;
  left_ = boxes.front().left;
  top_ = boxes.front().top;
  for (const IndexBox& b : boxes) {
    left_ = std::min(left_, b.left);
    top_ = std::min(top_, b.top);
    right = std::max(right, b.right);
    bottom = std::max(bottom, b.bottom);
  }
  const double width = right - left_, height = bottom - top_;
  // The cell grows beyond the size asked for when the extent is large: 10 m by 10 m gives at least
  // 5 mm. The lower limits keep it above zero for boxes without area.
  cell_ = std::max({cell, 1e-3, std::sqrt(std::max(width * height, 1e-6) / mostCells)});
  // The extra column and row hold edges lying exactly on the far side: a width of 10 with cells of
  // 5 needs index 2.
  columns_ = static_cast<long>(width / cell_) + 1;
  rows_ = static_cast<long>(height / cell_) + 1;
  cells_.resize(static_cast<std::size_t>(columns_ * rows_));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const IndexBox& b = boxes[i];
    const long c0 = static_cast<long>((b.left - left_) / cell_);
    const long c1 = static_cast<long>((b.right - left_) / cell_);
    const long r0 = static_cast<long>((b.top - top_) / cell_);
    const long r1 = static_cast<long>((b.bottom - top_) / cell_);
    for (long r = r0; r <= r1; ++r) {
      for (long c = c0; c <= c1; ++c) cells_[static_cast<std::size_t>(r * columns_ + c)].push_back(i);
    }
  }
}

std::vector<std::size_t> BoxIndex::meeting(const IndexBox& window) const {
  std::vector<std::size_t> found;
  if (cells_.empty()) return found;
  const auto column = [&](double x) {
    return std::clamp(static_cast<long>(std::floor((x - left_) / cell_)), 0L, columns_ - 1);
  };
  const auto row = [&](double y) {
    return std::clamp(static_cast<long>(std::floor((y - top_) / cell_)), 0L, rows_ - 1);
  };
  // Must come before the clamped lookups, which would otherwise take a window wholly outside to
  // the border cells.
  if (window.right < left_ || window.bottom < top_ ||
      window.left > left_ + static_cast<double>(columns_) * cell_ ||
      window.top > top_ + static_cast<double>(rows_) * cell_) {
    return found;
  }
  for (long r = row(window.top); r <= row(window.bottom); ++r) {
    for (long c = column(window.left); c <= column(window.right); ++c) {
      const auto& in = cells_[static_cast<std::size_t>(r * columns_ + c)];
      found.insert(found.end(), in.begin(), in.end());
    }
  }
  // A box in several cells is found once for each; sorting restores the list's order and brings
  // repeats together for unique.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace canopex::templates
