// Leaving out the points of a polyline that lie within a tolerance of the line
// kept: what goes, what stays, and the ends.
#include "template/geometry/simplified_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

namespace canopex::templates {
namespace {

// A line along u with every other point raised by `height` mm.
std::vector<PlanePoint> zigzag(int points, double height) {
  std::vector<PlanePoint> line;
  for (int i = 0; i < points; ++i) line.push_back({i * 1.0, i % 2 == 1 ? height : 0});
  return line;
}

struct SimplifyCase {
  const char* name;
  std::vector<PlanePoint> line;
  double tolerance;
  std::size_t kept;
};

void PrintTo(const SimplifyCase& c, std::ostream* out) { *out << c.name; }

class SimplifiedLine : public ::testing::TestWithParam<SimplifyCase> {};

TEST_P(SimplifiedLine, KeepsTheEndsAndWhatLiesBeyondTheTolerance) {
  const SimplifyCase& c = GetParam();
  const std::vector<PlanePoint> kept = simplifiedLine(c.line, c.tolerance);
  ASSERT_EQ(kept.size(), c.kept);
  // Points of the input, in its order, from its first to its last.
  std::size_t at = 0;
  for (const PlanePoint& p : kept) {
    while (at < c.line.size() && (c.line[at].u != p.u || c.line[at].v != p.v)) ++at;
    ASSERT_LT(at, c.line.size()) << "a point not of the input, or out of order";
  }
  EXPECT_EQ(at, c.line.size() - 1) << "the last point";
  EXPECT_EQ(kept.front().u, c.line.front().u);
  EXPECT_EQ(kept.front().v, c.line.front().v);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SimplifiedLine,
    ::testing::Values(SimplifyCase{"straight", zigzag(1000, 0), 0.005, 2},
                      SimplifyCase{"wobble_within", zigzag(1000, 0.004), 0.005, 2},
                      SimplifyCase{"wobble_beyond", zigzag(9, 0.02), 0.005, 9},
                      SimplifyCase{"two_points", zigzag(2, 5), 0.005, 2},
                      SimplifyCase{"one_corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 0.005, 3}),
    [](const auto& param) { return std::string(param.param.name); });

// On a circle's arc every point left out lies within the tolerance of the
// chord that replaces it, and the tolerance decides how many stay.
TEST(SimplifiedArc, StaysWithinTheToleranceOfEveryPoint) {
  std::vector<PlanePoint> arc;
  for (int i = 0; i <= 20000; ++i) {
    const double a = i * 1e-4;
    arc.push_back({1000 * std::sin(a), 1000 * std::cos(a)});
  }
  const std::vector<PlanePoint> kept = simplifiedLine(arc, 0.005);
  // A chord of a 1 m circle that sags 5 um is about 6.3 mm long; splitting at
  // the farthest point leaves chords between half that and that.
  EXPECT_GE(static_cast<double>(kept.size()), 2000 / 6.33);
  EXPECT_LE(static_cast<double>(kept.size()), 2 * 2000 / 6.3 + 2);
  std::size_t next = 0;
  for (const PlanePoint& p : arc) {
    while (next + 1 < kept.size() && kept[next + 1].u < p.u) ++next;
    const PlanePoint a = kept[next], b = kept[std::min(next + 1, kept.size() - 1)];
    const double length = std::hypot(b.u - a.u, b.v - a.v);
    const double off =
        length == 0 ? 0 : std::abs((b.u - a.u) * (p.v - a.v) - (b.v - a.v) * (p.u - a.u)) / length;
    EXPECT_LE(off, 0.005 + 1e-9);
  }
}

}  // namespace
}  // namespace canopex::templates
