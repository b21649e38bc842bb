#pragma once
// Which of the tiling's pages are printed, which strips they share, where
// their alignment marks go and what the marks are called. On the laid-out
// sheet, in millimetres (x to the right, y down), as the tiling lays it.
//
// A page is kept when its window meets the cut piece; the others hold nothing
// to cut and are left out, the kept ones keeping their row and column. Two kept
// pages side by side or one above the other share a strip; the page to the
// right (or below) lies over its neighbour there, so its white margin on that
// edge is trimmed off. Each shared strip has two marks, named by the two pages'
// numbers and a letter ("3|4 A"), placed whole inside the strip where no line
// of the pattern runs, so that both pages show them.
#include <string>
#include <vector>

#include "template/geometry/free_space.h"
#include "template/geometry/tiling.h"

namespace canopex::templates {

struct PlannedPage {
  int row = 0, column = 0;  // in the tiling, from 0
  int number = 0;           // of the kept pages, row by row, from the first number
  bool left = false, right = false, top = false, bottom = false;  // a kept neighbour there
  // Its margin is trimmed where it lies over a neighbour: left and top.
  bool trimLeft() const { return left; }
  bool trimTop() const { return top; }
};

// The dotted trim line runs along a trimmed edge this far inside the page's
// drawing area.
inline constexpr double trimLineInsetMm = 0.3;

struct JoinMark {
  PageBox box;          // the whole mark, symbol and name, inside the strip
  PagePoint centre;     // of the symbol
  double radius = 0;    // of the symbol's circle
  bool upright = false; // in an upright strip (pages side by side): the name runs down it
  double textSize = 0;
  std::string name;     // "3|4 A"
};

struct PagePlan {
  std::vector<PlannedPage> pages;
  std::vector<JoinMark> marks;
  int count() const { return static_cast<int>(pages.size()); }
};

// `piece` is the cut line on the laid-out sheet; `lines` and `boxes`
// everything drawn that the marks must keep clear of (the outlines' edges, the
// centre line, ticks; the labels' boxes). The kept pages are numbered from
// `firstNumber` (2 when a page of its own comes before them). With
// `firstPageOnly`, only the strips that come within a few millimetres of the
// first page get their marks: enough to know what that page holds.
struct PlanLine {
  PagePoint from, to;
};
PagePlan planPages(const Tiling& tiling, const std::vector<PagePoint>& piece,
                   const std::vector<PlanLine>& lines, const std::vector<PageBox>& boxes = {},
                   int firstNumber = 1, bool firstPageOnly = false);

// The window of a page on the laid-out sheet.
PageBox pageWindow(const Tiling& tiling, int row, int column);

// For each window of the tiling (row by row), the lines that meet it (widened
// by `reach` mm), so that a page looks only at its own.
std::vector<std::vector<std::size_t>> linesByWindow(const Tiling& tiling,
                                                    const std::vector<PlanLine>& lines,
                                                    double reach);
// The same for boxes.
std::vector<std::vector<std::size_t>> boxesByWindow(const Tiling& tiling,
                                                    const std::vector<PageBox>& boxes,
                                                    double reach);

}  // namespace canopex::templates
