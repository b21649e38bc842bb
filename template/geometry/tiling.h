#pragma once
// Tiling a sheet over pages: each page shows a window of the sheet as large as
// its drawing area; neighbouring windows share a strip of `overlap` mm, to be
// laid over each other when the pages are taped together. The sheet is turned
// a quarter (its length along the page's width) when that needs fewer pages.
#include <cstddef>

namespace canopex {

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

  int pages() const { return rows * columns; }
  // The top left corner, on the laid-out sheet, of the window of a page.
  double windowLeft(int column) const { return column * (area.width - overlap); }
  double windowTop(int row) const { return row * (area.height - overlap); }
};

// Needs an area wider and taller than the overlap.
Tiling tileSheet(SheetSize sheet, SheetSize area, double overlap);

// Windows along one side of `length` mm, each `window` mm long, sharing `overlap`.
int windowsAlong(double length, double window, double overlap);

}  // namespace canopex
