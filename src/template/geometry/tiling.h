#pragma once
// Tiling a sheet over pages: each page shows a window of the sheet as large as
// its drawing area; neighbouring windows share a strip of `overlap` mm, to be
// laid over each other when the pages are taped together. The sheet is turned
// a quarter (its length along the page's width) when that needs fewer pages.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace canopex::templates {

struct SheetSize {
  double width = 0;   // mm
  double height = 0;  // mm
};

struct Tiling {
  bool turned = false;  // the sheet's height runs along the pages' width
  int rows = 0;
  int columns = 0;
  SheetSize area;  // the drawing area of one page
  double overlap = 0;
  SheetSize laidOut;  // the sheet as laid on the pages (turned or not)

  // Where the first window starts, left of and above the laid-out sheet: the
  // windows together are longer than the sheet, and the spare length is
  // shared out so that the strips miss what matters (see below).
  double originLeft = 0, originTop = 0;

  // In a type that the largest count of windows cannot overflow.
  std::int64_t pages() const { return std::int64_t{rows} * columns; }
  // The top left corner, on the laid-out sheet, of the window of a page.
  double windowLeft(int column) const { return column * (area.width - overlap) - originLeft; }
  double windowTop(int row) const { return row * (area.height - overlap) - originTop; }
};

// What the strips should miss, on the upright sheet: the x of upright lines
// (the centre line, the base's corners) and the y of level ones (the apex, the
// base).
struct KeepClear {
  std::vector<double> xs, ys;
};

// Needs an area wider and taller than the overlap. The spare length on each
// side goes where the strips lie furthest from what is to be kept clear, or
// is shared equally when there is nothing to keep clear or no strip.
Tiling tileSheet(SheetSize sheet, SheetSize area, double overlap, const KeepClear& keep = {});

// Windows along one side of `length` mm, each `window` mm long, sharing
// `overlap`; a count beyond an int's range is given as the largest int.
int windowsAlong(double length, double window, double overlap);

}  // namespace canopex::templates
