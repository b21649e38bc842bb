// The index of boxes finds, for any window, every box that meets it, in the
// order of the list: what the pages draw from it is what a walk over the
// whole list would draw.
#include "template/geometry/box_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace canopex::templates {
namespace {

bool meets(const IndexBox& a, const IndexBox& b) {
  return a.right >= b.left && a.left <= b.right && a.bottom >= b.top && a.top <= b.bottom;
}

TEST(BoxIndex, FindsEveryBoxThatMeetsAWindowInOrder) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-500, 2500), size(0, 40);
  for (const double cell : {1.0, 33.0, 250.0, 5000.0}) {
    std::vector<IndexBox> boxes;
    for (int i = 0; i < 3000; ++i) {
      const double x = place(random), y = place(random);
      boxes.push_back({x, y, x + size(random), y + (i % 7 == 0 ? 0 : size(random))});
    }
    const BoxIndex index(boxes, cell);
    EXPECT_EQ(index.size(), boxes.size());
    for (int q = 0; q < 200; ++q) {
      const double x = place(random) - 300, y = place(random) - 300;
      const IndexBox window{x, y, x + size(random) * 10, y + size(random) * 10};
      const std::vector<std::size_t> found = index.meeting(window);
      EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
      EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "none twice";
      std::size_t k = 0;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!meets(boxes[i], window)) continue;
        while (k < found.size() && found[k] < i) ++k;
        ASSERT_TRUE(k < found.size() && found[k] == i) << "box " << i << ", cell " << cell;
      }
    }
  }
  EXPECT_TRUE(BoxIndex({}, 10).meeting({0, 0, 1, 1}).empty());
  // A window beyond the grid finds nothing.
  const BoxIndex one({{0, 0, 1, 1}}, 10);
  for (const IndexBox& far : {IndexBox{-5, -5, -2, -2}, IndexBox{50, 50, 60, 60},
                              IndexBox{-5, 0.5, -1, 0.6}, IndexBox{0.5, 30, 0.6, 40}}) {
    EXPECT_TRUE(one.meeting(far).empty());
  }
  EXPECT_EQ(one.meeting({0.5, 0.5, 0.6, 0.6}), std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace canopex::templates
