// Free space on a page: a box goes where nothing is drawn, nearest the corner
// asked for, never over a line, inside an outline or over another box.
#include "template/geometry/free_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace canopex::templates {
namespace {

const PageBox page{10, 10, 200, 287};

bool crosses(const PageBox& box, PagePoint a, PagePoint b) {
  for (int i = 0; i <= 1000; ++i) {
    const double t = i / 1000.0;
    const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
    if (x > box.left && x < box.right && y > box.top && y < box.bottom) return true;
  }
  return false;
}

TEST(FreeSpace, TakesTheCornerOfAnEmptyPage) {
  FreeSpace space(page);
  const auto box = space.place(50, 50, Corner::BottomLeft);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->left, 10);
  EXPECT_NEAR(box->bottom, 287, 2);
  EXPECT_LE(box->bottom, 287);
  const auto other = space.place(50, 50, Corner::BottomLeft);
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->meets(*box)) << "a box placed is taken";
  const auto right = space.place(30, 20, Corner::TopRight);
  ASSERT_TRUE(right);
  EXPECT_NEAR(right->right, 200, 2);
  EXPECT_EQ(right->top, 10);
}

TEST(FreeSpace, KeepsClearOfLinesAndOutlines) {
  FreeSpace space(page);
  // A slanting line from the top left to the bottom right and a triangle
  // filling the bottom left corner: the box goes beside them, over neither.
  const PagePoint a{10, 10}, b{200, 287};
  space.takeLine(a, b);
  const PagePoint t0{10, 150}, t1{100, 287}, t2{10, 287};
  space.takeInside({t0, t1, t2});
  const auto box = space.place(60, 40, Corner::BottomLeft);
  ASSERT_TRUE(box);
  EXPECT_FALSE(crosses(*box, a, b));
  EXPECT_FALSE(crosses(*box, t0, t1));
  const double x = (box->left + box->right) / 2, y = (box->top + box->bottom) / 2;
  EXPECT_TRUE(x > 100 || y < 150 + (x - 10) * 137 / 90) << "not inside the triangle";
}

TEST(FreeSpace, SaysWhenThereIsNoRoom) {
  FreeSpace space(page);
  space.takeInside({{0, 0}, {300, 0}, {300, 300}, {0, 300}});
  EXPECT_FALSE(space.place(10, 10, Corner::TopLeft));
  FreeSpace small(PageBox{0, 0, 40, 40});
  EXPECT_FALSE(small.place(50, 10, Corner::TopLeft));
  EXPECT_TRUE(small.place(40, 40, Corner::TopLeft));
}

// The search tries the nearest places first and stops early; it must find
// what looking at every place in order finds: the nearest free place, and of
// places as near, the first row by row. On 1 mm cells with no clearance a box
// takes the cells from the one holding its left (top) edge to the one holding
// its right (bottom) edge, so the test knows every cell taken.
TEST(FreeSpace, PlacesWhereLookingAtEveryPlaceWould) {
  const int columns = 40, rows = 30;
  const PageBox taken[] = {{3, 2, 9, 6}, {14, 0, 15, 29}, {20, 10, 39, 11}, {5, 18, 30, 19},
                           {25, 22, 27, 27}, {0, 12, 2, 13}, {10, 25, 10, 25}};
  const auto nearest = [&](double width, double height, PagePoint target) {
    std::vector<bool> cells(columns * rows, false);
    for (const PageBox& b : taken) {
      for (int r = static_cast<int>(b.top); r <= static_cast<int>(b.bottom); ++r) {
        for (int c = static_cast<int>(b.left); c <= static_cast<int>(b.right); ++c) {
          cells[r * columns + c] = true;
        }
      }
    }
    const int w = static_cast<int>(std::ceil(width)), h = static_cast<int>(std::ceil(height));
    std::optional<PageBox> best;
    double bestDistance = 0;
    for (int r = 0; r + h <= rows; ++r) {
      for (int c = 0; c + w <= columns; ++c) {
        bool free = true;
        for (int y = r; y < r + h && free; ++y) {
          for (int x = c; x < c + w && free; ++x) free = !cells[y * columns + x];
        }
        if (!free) continue;
        const double dx = c + width / 2 - target.x, dy = r + height / 2 - target.y;
        if (best && dx * dx + dy * dy >= bestDistance) continue;
        best = PageBox{static_cast<double>(c), static_cast<double>(r), c + width, r + height};
        bestDistance = dx * dx + dy * dy;
      }
    }
    return best;
  };
  // Targets on free and taken cells, at the edges and beyond, halfway
  // between places as near as each other (a tie either side of a line), and
  // on a taken cell with free ones as near beside it and in the row above.
  const PagePoint targets[] = {{0, 0},  {20, 15},     {14.5, 5},  {39, 29},    {-10, 40}, {12, 20},
                               {26, 24}, {8, 4}, {14.5, 14.5}, {50, 10.5}, {10.5, 25.5}};
  const PagePoint sizes[] = {{1, 1}, {3, 2}, {2.5, 4}, {7, 1}, {13, 9}, {40, 1}, {1, 31}};
  for (const PagePoint target : targets) {
    for (const PagePoint size : sizes) {
      FreeSpace space(PageBox{0, 0, columns, rows}, 1, 0);
      for (const PageBox& b : taken) space.takeBox(b);
      const auto expected = nearest(size.x, size.y, target);
      const auto found = space.placeNear(size.x, size.y, target);
      ASSERT_EQ(found.has_value(), expected.has_value()) << target.x << "," << target.y;
      if (!expected) continue;
      EXPECT_EQ(found->left, expected->left) << target.x << "," << target.y << " " << size.x;
      EXPECT_EQ(found->top, expected->top) << target.x << "," << target.y << " " << size.x;
    }
  }
}

}  // namespace
}  // namespace canopex::templates
