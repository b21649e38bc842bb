#include "template/geometry/tiling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace canopex::templates {

int windowsAlong(double length, double window, double overlap) {
  // A hair of tolerance, so that a sheet that fits exactly needs no extra page.
  constexpr double slack = 1e-6;
  if (length <= window + slack) return 1;
  const double count = std::ceil((length - overlap - slack) / (window - overlap));
  constexpr double largest = std::numeric_limits<int>::max();
  return count >= largest || std::isnan(count) ? std::numeric_limits<int>::max()
                                               : static_cast<int>(count);
}

namespace {

// How far the first window starts before the sheet, along one side: where the
// nearest of the points to keep clear lies furthest from any strip.
double originAlong(int windows, double length, double window, double overlap,
                   const std::vector<double>& keep) {
  const double spare = std::max(0.0, windows * (window - overlap) + overlap - length);
  if (windows < 2 || keep.empty() || windows > 10000) return spare / 2;
  const auto clearance = [&](double origin) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const double p : keep) {
      // The strip nearest p: strips start at k (window - overlap) - origin.
      const double step = window - overlap;
      const double k = std::clamp(std::round((p + origin - overlap / 2) / step), 1.0,
                                  static_cast<double>(windows - 1));
      const double start = k * step - origin;
      const double outside = std::max(start - p, p - (start + overlap));
      nearest = std::min(nearest, std::max(outside, 0.0));
    }
    return nearest;
  };
  constexpr int tries = 200;
  double best = spare / 2, bestClearance = clearance(best);
  for (int i = 0; i <= tries; ++i) {
    const double origin = spare * i / tries;
    const double c = clearance(origin);
    if (c > bestClearance + 1e-9 ||
        (std::abs(c - bestClearance) <= 1e-9 &&
         std::abs(origin - spare / 2) < std::abs(best - spare / 2))) {
      best = origin;
      bestClearance = c;
    }
  }
  return best;
}

}  // namespace

Tiling tileSheet(SheetSize sheet, SheetSize area, double overlap, const KeepClear& keep) {
  const auto laid = [&](bool turned) {
    Tiling tiling;
    tiling.turned = turned;
    tiling.area = area;
    tiling.overlap = overlap;
    tiling.laidOut = turned ? SheetSize{sheet.height, sheet.width} : sheet;
    tiling.columns = windowsAlong(tiling.laidOut.width, area.width, overlap);
    tiling.rows = windowsAlong(tiling.laidOut.height, area.height, overlap);
    // Turned a quarter clockwise, the apex to the right: laid-out (x, y) is
    // upright (y, height - x).
    std::vector<double> across = keep.xs, along = keep.ys;
    if (turned) {
      across.clear();
      for (const double y : keep.ys) across.push_back(sheet.height - y);
      along = keep.xs;
    }
    tiling.originLeft =
        originAlong(tiling.columns, tiling.laidOut.width, area.width, overlap, across);
    tiling.originTop = originAlong(tiling.rows, tiling.laidOut.height, area.height, overlap, along);
    return tiling;
  };
  const Tiling upright = laid(false);
  const Tiling turned = laid(true);
  return turned.pages() < upright.pages() ? turned : upright;
}

}  // namespace canopex::templates
