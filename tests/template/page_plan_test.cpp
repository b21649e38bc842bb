// The pages kept, their strips and their marks: no page without some of the
// piece, the others keeping their row and column, and each mark whole on both
// pages it joins, clear of the lines and named by them.
#include "template/geometry/page_plan.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace canopex::templates {
namespace {

bool within(const PageBox& inner, const PageBox& outer) {
  return inner.left >= outer.left - 1e-9 && inner.right <= outer.right + 1e-9 &&
         inner.top >= outer.top - 1e-9 && inner.bottom <= outer.bottom + 1e-9;
}

bool crosses(const PageBox& box, PagePoint a, PagePoint b) {
  for (int i = 0; i <= 2000; ++i) {
    const double t = i / 2000.0;
    const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
    if (x > box.left && x < box.right && y > box.top && y < box.bottom) return true;
  }
  return false;
}

// A triangle on a sheet of 3 x 2 pages whose top right page it misses: the
// apex at the top left, the base along the bottom.
struct Fixture {
  Tiling tiling = tileSheet({520, 420}, {190, 221}, 10);
  std::vector<PagePoint> piece{{100, 5}, {510, 415}, {20, 415}};
};

TEST(PagePlan, LeavesOutThePagesWithoutThePiece) {
  const Fixture f;
  ASSERT_EQ(f.tiling.rows, 2);
  ASSERT_EQ(f.tiling.columns, 3);
  const PagePlan plan = planPages(f.tiling, f.piece, {});
  ASSERT_EQ(plan.count(), 5);
  for (int i = 0; i < plan.count(); ++i) EXPECT_EQ(plan.pages[i].number, i + 1);
  // Row 0, column 2 is gone; the rest keep their places.
  EXPECT_EQ(plan.pages[2].row, 1);
  EXPECT_EQ(plan.pages[2].column, 0);
  EXPECT_FALSE(plan.pages[1].right) << "no strip towards the page left out";
  EXPECT_TRUE(plan.pages[4].left);
  EXPECT_FALSE(plan.pages[4].top);
  EXPECT_TRUE(plan.pages[4].trimLeft());
  EXPECT_FALSE(plan.pages[4].trimTop());
  // A window wholly inside the piece is kept.
  const PagePlan inside = planPages(f.tiling, {{-50, -50}, {600, -50}, {600, 500}, {-50, 500}}, {});
  EXPECT_EQ(inside.count(), 6);
}

TEST(PagePlan, PutsTwoMarksWholeOnBothPagesOfEachJoin) {
  const Fixture f;
  const std::vector<PlanLine> centre{{{100, 0}, {100, 420}}};
  const PagePlan plan = planPages(f.tiling, f.piece, centre);
  // Joins: 1|2, 1|3, 2|4, 3|4, 4|5.
  std::set<std::string> names;
  for (const JoinMark& mark : plan.marks) {
    names.insert(mark.name);
    std::smatch match;
    const std::string name = mark.name;
    ASSERT_TRUE(std::regex_match(name, match, std::regex("(\\d+)\\|(\\d+) ([AB])"))) << name;
    const PlannedPage& a = plan.pages[std::stoi(match[1]) - 1];
    const PlannedPage& b = plan.pages[std::stoi(match[2]) - 1];
    EXPECT_TRUE(within(mark.box, pageWindow(f.tiling, a.row, a.column))) << name;
    EXPECT_TRUE(within(mark.box, pageWindow(f.tiling, b.row, b.column))) << name;
    for (std::size_t i = 0; i < f.piece.size(); ++i) {
      EXPECT_FALSE(crosses(mark.box, f.piece[i], f.piece[(i + 1) % f.piece.size()])) << name;
    }
    EXPECT_FALSE(crosses(mark.box, centre[0].from, centre[0].to)) << name;
    for (const JoinMark& other : plan.marks) {
      if (&other == &mark) continue;
      EXPECT_FALSE(mark.box.meets(other.box)) << name << " " << other.name;
    }
  }
  EXPECT_EQ(names, (std::set<std::string>{"1|2 A", "1|2 B", "1|3 A", "1|3 B", "2|4 A", "2|4 B",
                                          "3|4 A", "3|4 B", "4|5 A", "4|5 B"}));
}

}  // namespace
}  // namespace canopex::templates
