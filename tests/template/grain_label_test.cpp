// The grain's name beside its arrow: above the upper head where the gore
// holds it, else below the lower one, smaller where it must be, and left out
// where even the least size would cross a line; always inside the sewing line
// and clear of every line on the piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "template/geometry/grain_label.h"
#include "template/geometry/label_room.h"
#include "template/gore_template.h"
#include "template/pattern_text_box.h"
#include "template/text_metrics.h"
#include "tests/support/canopy_values.h"

namespace canopex::templates {
namespace {

using testing_support::canopyFor;

enum class Where { Above, Below, None };

struct GrainCase {
  const char* name;
  float diameter, gores;
  Where where;
  double size;  // the label's, where there is one
};

TEST(GrainLabel, BesideItsArrowClearOfEveryLineOrLeftOut) {
  for (const GrainCase& c : {GrainCase{"wide", 80, 6, Where::Above, 3},
                             // Too narrow above at any size, and below at
                             // its full size.
                             GrainCase{"narrow", 15, 20, Where::Below, 1.75},
                             GrainCase{"too_narrow", 10, 24, Where::None, 0}}) {
    SCOPED_TRACE(c.name);
    const TemplateResult<GoreTemplate> made =
        makeGoreTemplate(canopyFor(c.diameter, c.gores, 2.5), TemplateOptions{});
    ASSERT_TRUE(made) << made.refusal().reason;
    const GoreTemplate& gore = *made;
    const std::optional<PatternText>& label = gore.grainLabel;
    ASSERT_EQ(label.has_value(), c.where != Where::None);
    if (!label) continue;
    EXPECT_EQ(label->text, "grain");
    EXPECT_DOUBLE_EQ(label->size, c.size);
    const PatternLine& shaft = gore.grainArrow.front();
    const auto corners = textCorners(*label);
    // Centred on the shaft, past the head it is beside.
    EXPECT_NEAR((corners[0].v + corners[1].v) / 2, shaft.from.v, 1e-9);
    if (c.where == Where::Above) {
      EXPECT_GT(corners[0].u, shaft.to.u);
    } else {
      EXPECT_LT(corners[2].u, shaft.from.u);
    }
    for (const PatternLine& line : linesOf(gore)) {
      EXPECT_GE(distanceToBox(line.from, line.to, corners), 0.5)
          << line.from.u << ", " << line.from.v << " to " << line.to.u << ", " << line.to.v;
    }
    // Inside the sewing line: the half width there holds the box.
    for (const PlanePoint p : corners) {
      double half = 0;
      for (std::size_t i = 0; i < gore.sewing.size(); ++i) {
        const PlanePoint a = gore.sewing[i], b = gore.sewing[(i + 1) % gore.sewing.size()];
        if ((a.u - p.u) * (b.u - p.u) <= 0 && a.u != b.u) {
          half = std::max(half, std::abs(a.v + (b.v - a.v) * (p.u - a.u) / (b.u - a.u)));
        }
      }
      EXPECT_LT(std::abs(p.v), half) << p.u << ", " << p.v;
    }
  }
}

// The room decides: a line through the place above sends the name below the
// arrow, and one through that place too leaves it out.
TEST(GrainLabel, GoesBelowOrIsLeftOutAsTheRoomAllows) {
  const PatternLine overAbove{{62, -10}, {62, 0}}, overBelow{{57.5, -10}, {57.5, 0}};
  const std::optional<PatternText> free = grainLabel(50, 60, -2.25, 1.5, LabelRoom({}, {}));
  ASSERT_TRUE(free);
  EXPECT_DOUBLE_EQ(free->at.u, 61.5);
  EXPECT_DOUBLE_EQ(free->at.v, -2.25 - textWidth("grain", 1.5) / 2);
  const std::optional<PatternText> moved =
      grainLabel(50, 60, -2.25, 1.5, LabelRoom({overAbove}, {}));
  ASSERT_TRUE(moved);
  EXPECT_DOUBLE_EQ(moved->at.u, 47);
  EXPECT_FALSE(grainLabel(60, 60, -2.25, 1.5, LabelRoom({overAbove, overBelow}, {})));
}

}  // namespace
}  // namespace canopex::templates
