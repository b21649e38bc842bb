/*
 * Checks the gore half-width formula and the loop that walks x from the base towards the apex,
 * down to the last bit of a Single. Most tests build a canopy with canopyFor, then read
 * goreHalfWidth at one x or let gorePoints collect the positions and their half-widths. The
 * expected values fit a half-width of 3.14159 * diameter / (2 * gores) at x = 0 and a loop limit
 * of 3.14159 * diameter / 4. Later tests cover the errors that the run raises and the variants
 * that return no value instead.
 */
#include "tests/support/raised_error.h"
#include "program/gore_half_width.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "runtime/code_position.h"
#include "runtime/run_time_error.h"
#include "tests/support/canopy_values.h"
#include "tests/support/single_values.h"

namespace canopex::program {
namespace {

using testing_support::single;
using testing_support::canopyFor;
using testing_support::valueOf;

// A double holds each Single exactly, so the tests can compare these fields with EXPECT_EQ and
// need no tolerance.
struct Point {
  double x, y;
};

// The points of the report's point loop, with their half-widths.
std::vector<Point> gorePoints(CanopyData data) {
  std::vector<Point> points;
  for (const arithmetic::Single x : reportPointPositions(data)) {
    // goreHalfWidth takes its x from the canopy, so x is stored first. The canopy was passed by
    // value, which leaves the caller's x alone.
    data.x = x;
    points.push_back({valueOf(x), valueOf(goreHalfWidth(data))});
  }
  return points;
}

double apex(const CanopyData& data) {
  // The limit comes back in the arithmetic's loaded form, so it is rounded to a Single before it
  // is compared as a number.
  return valueOf(arithmetic::storeSingle(pointLoopLimit(data)));
}

TEST(GoreHalfWidth, ReportOfDiameter60With8Gores) {
  const std::vector<Point> expected = {
      {0, 11.780962944030762},  {5, 11.617719650268555},  {10, 11.13250732421875},
      {15, 10.338774681091309}, {20, 9.25851821899414},   {25, 7.921674728393555},
      {30, 6.365293979644775},  {35, 4.632508277893066},  {40, 2.7713396549224854},
      {45, 0.8333672285079956},
  };
  const CanopyData data = canopyFor(60, 8, 5);
  const std::vector<Point> points = gorePoints(data);
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i].x, expected[i].x);
    EXPECT_EQ(points[i].y, expected[i].y);
  }
  // The same formula written as a cosine of 2x/diameter would give this at x = 5.
  EXPECT_NE(points[1].y, 11.617716789245605);
  // Compared without storing first: the limit must itself be exactly this Single. The next line
  // rounds through apex() and would not show a difference below Single precision.
  EXPECT_EQ(pointLoopLimit(data), arithmetic::load(single(47.123851776123046875f)));
  EXPECT_EQ(apex(data), 47.12385177612305);
}

TEST(GoreHalfWidth, ReportOfDiameter80With6Gores) {
  const std::vector<Point> points = gorePoints(canopyFor(80, 6, 7.5));
  // The limit is about 62.83, so 0, 7.5 and so on up to 60 are listed and 67.5 is not.
  ASSERT_EQ(points.size(), 9u);
  EXPECT_EQ(points.front().x, 0);
  EXPECT_EQ(points.front().y, 20.943933486938477);
  EXPECT_EQ(points.back().x, 60);
  EXPECT_EQ(points.back().y, 1.4815417528152466);
  EXPECT_EQ(apex(canopyFor(80, 6, 7.5)), 62.83180236816406);
}

TEST(GoreHalfWidth, PointCountAndApex) {
  struct Case {
    float diameter, gores, spacing;
    std::size_t points;
    double apex;
  };
  // A point is listed only while x is strictly below the limit. Diameter 0 gives the limit 0 and a
  // negative diameter a negative one, so not even x = 0 qualifies.
  const Case cases[] = {
      // The limit is exactly the Single 3.14159, reached by the second x: not listed.
      {4, 8, 3.14159f, 1, 3.141590118408203},
      {0, 8, 5, 0, 0},
      {-10, 8, 5, 0, -7.853975296020508},
      // A spacing beyond the limit gives the base point only.
      {60, 8, 100, 1, 47.12385177612305},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter);
    const CanopyData data = canopyFor(c.diameter, c.gores, c.spacing);
    EXPECT_EQ(gorePoints(data).size(), c.points);
    EXPECT_EQ(apex(data), c.apex);
  }
  EXPECT_EQ(gorePoints(canopyFor(4, 8, 3.14159f)).front().y, 0.7853975296020508);
}

TEST(GoreHalfWidth, SpacingErrorAccumulatesInTheSums) {
  const CanopyData data = canopyFor(10, 3, 0.1f);
  const std::vector<Point> points = gorePoints(data);
  ASSERT_EQ(points.size(), 79u);
  EXPECT_EQ(points[1].x, 0.10000000149011612);
  EXPECT_EQ(points[2].x, 0.20000000298023224);
  EXPECT_EQ(points[3].x, 0.30000001192092896);
  // Each x is the previous Single plus the spacing, rounded again. Computing 25 * 0.1 afresh would
  // give 2.5 and miss this drift.
  EXPECT_EQ(points[25].x, 2.499999761581421);
  EXPECT_EQ(points[78].x, 7.799994945526123);
  const arithmetic::Single next = arithmetic::storeSingle(arithmetic::add(
      arithmetic::load(single(7.799994945526123f)), arithmetic::load(data.spacing)));
  // The sum after the last point lies beyond the limit of about 7.854, which is why the list ends
  // at 79 points.
  EXPECT_EQ(valueOf(next), 7.899994850158691);
  EXPECT_EQ(apex(data), 7.853975296020508);
}

TEST(GoreHalfWidth, FractionalGoresEnterUnrounded) {
  CanopyData data = canopyFor(60, 7.5f, 5);
  const double wider = valueOf(goreHalfWidth(data));
  data.gores = single(8);
  // With 7.5 gores the half-width at the base is about 12.57 against 11.78 for 8. Rounding the
  // gores to 8 first would make the two equal.
  EXPECT_GT(wider, valueOf(goreHalfWidth(data)));
}

TEST(GoreHalfWidth, ZeroGoresDivideByZero) {
  EXPECT_EQ(testing_support::raisedError([] { goreHalfWidth(canopyFor(60, 0, 5)); }),
            runtime::error::DivisionByZero);
}

// The report stores the unmoved x and stops with an error; the positions for
// work after the run end there.
TEST(GoreHalfWidth, ASpacingThatDoesNotMoveXOnStopsTheLoop) {
  for (const float spacing : {0.0f, -1.0f, 1e-9f}) {
    SCOPED_TRACE(spacing);
    CanopyData data = canopyFor(60, 8, spacing);
    data.x = single(5);
    EXPECT_EQ(testing_support::raisedError([&] { moveToNextPoint(data); }),
              runtime::error::IllegalFunctionCall);
    // x is stored before the error is raised: from 5 it becomes 5, 4 and 5 for the three spacings,
    // as 1e-9 is lost in the rounding.
    EXPECT_EQ(data.x, arithmetic::storeSingle(arithmetic::add(arithmetic::load(single(5)),
                                                              arithmetic::load(single(spacing)))));
  }
  for (const float spacing : {0.0f, -1.0f}) {
    // Only x = 0 is listed, and no error reaches the caller. The spacing 1e-9 is absent here
    // because it does move x on from 0.
    EXPECT_EQ(reportPointPositions(canopyFor(60, 8, spacing)).size(), 1u) << spacing;
  }
  EXPECT_EQ(reportPointPositions(canopyFor(60, 8, 1)).size(), 48u) << "0 to 47, below the apex";
  // A spacing that moves x on from 0 but is lost in the rounding at 1.
  CanopyData stalls = canopyFor(60, 8, 1e-9f);
  stalls.x = single(1);
  EXPECT_EQ(testing_support::raisedError([&] { moveToNextPoint(stalls); }),
            runtime::error::IllegalFunctionCall);
}

// Where the run's formula faults, the one for work after the run gives none,
// and counts nothing.
TEST(GoreHalfWidth, WithoutFaultsGivesNoneWhereTheRunFaults) {
  runtime::StatementPosition position;
  const runtime::CountingInto counting(position);
  position.begin(410);
  const runtime::CodePosition before = position.current();
  EXPECT_EQ(goreHalfWidthWithoutFaults(canopyFor(60, 0, 5)), std::nullopt);
  CanopyData huge = canopyFor(3e38f, 1, 5);
  // The half-width would be about 3.14159 * 3e38 / 2 = 4.7e38, and the largest Single is about
  // 3.4e38.
  EXPECT_EQ(goreHalfWidthWithoutFaults(huge), std::nullopt) << "beyond the Single range";
  EXPECT_EQ(pointLoopLimitWithoutFaults(canopyFor(0, 8, 5)), pointLoopLimit(canopyFor(0, 8, 5)));
  // Beginning the same statement again must give the same position as before, which shows that the
  // calls in between left no count behind.
  position.begin(410);
  EXPECT_EQ(position.current(), before);
  const CanopyData data = canopyFor(60, 8, 5);
  EXPECT_EQ(goreHalfWidthWithoutFaults(data), goreHalfWidth(data));
  huge.x = single(0);
  EXPECT_EQ(testing_support::raisedError([&] { goreHalfWidth(huge); }), runtime::error::Overflow);
}

TEST(GoreHalfWidth, SubnormalDiameterUnderflowsSilently) {
  CanopyData data = canopyFor(0, 8, 5);
  data.diameter = arithmetic::singleFromBits(0x00000001);  // about 1.4e-45
  ASSERT_TRUE(arithmetic::compareLess(arithmetic::load(data.x), pointLoopLimit(data)));
  EXPECT_EQ(goreHalfWidth(data).bits, 0u);  // about 2.8e-46: below half the least Single
  data.gores = single(1);
  // 3.14159 / 2 = 1.57 least Singles rounds to 2, whereas 3.14159 / 16 = 0.196 of one rounds to 0
  // above.
  EXPECT_EQ(goreHalfWidth(data).bits, 2u);  // about 1.57 least Singles
}

}  // namespace
}  // namespace canopex::program
