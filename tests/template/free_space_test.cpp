// Free space on a page: a box goes where nothing is drawn, nearest the corner
// asked for, never over a line, inside an outline or over another box.
#include "template/geometry/free_space.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace canopex::templates
