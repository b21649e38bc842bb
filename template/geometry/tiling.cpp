/*
 * Counts the overlapping windows needed along each side of a sheet, upright and turned a quarter,
 * and keeps the layout with fewer pages; a tie stays upright.
 */
#include "template/geometry/tiling.h"

#include <cmath>

namespace canopex {

int windowsAlong(double length, double window, double overlap) {
  // A hair of tolerance, so that a sheet that fits exactly needs no extra page.
  constexpr double slack = 1e-6;
  if (length <= window + slack) return 1;
  // Each window after the first adds window - overlap: 500 mm with windows of 190 and an overlap
  // of 10 gives 490 / 180, rounded up to 3.
  return static_cast<int>(std::ceil((length - overlap - slack) / (window - overlap)));
}

Tiling tileSheet(SheetSize sheet, SheetSize area, double overlap) {
  const auto laid = [&](bool turned) {
    Tiling tiling;
    tiling.turned = turned;
    tiling.area = area;
    tiling.overlap = overlap;
    tiling.laidOut = turned ? SheetSize{sheet.height, sheet.width} : sheet;
    tiling.columns = windowsAlong(tiling.laidOut.width, area.width, overlap);
    tiling.rows = windowsAlong(tiling.laidOut.height, area.height, overlap);
    return tiling;
  };
  const Tiling upright = laid(false);
  const Tiling turned = laid(true);
  return turned.pages() < upright.pages() ? turned : upright;
}

}  // namespace canopex
