// The seam allowance named on the piece: along its own edge near the base, in
// the seam band where the band holds it or just inside the sewing line,
// readable, crossed by no line and lying on no other label; turned over on a
// turned page so that it reads from the left there too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "template/geometry/label_placement.h"
#include "template/gore_template.h"
#include "template/pattern_text_box.h"
#include "template/pdf/pattern_page.h"
#include "template/pdf/pdf_pages.h"
#include "tests/support/canopy_values.h"
#include "tests/support/outline_distance.h"

namespace canopex::templates {
namespace {

using testing_support::canopyFor;
using testing_support::distanceToOutline;

constexpr double pi = 3.14159265358979323846;

// A label's box in its own frame: x along the text, y up from its base line.
struct Frame {
  PlanePoint at, along, up;
  double width, below, above;
  explicit Frame(const PatternText& t)
      : at(t.at),
        along{std::sin(t.angle * pi / 180), std::cos(t.angle * pi / 180)},
        up{along.v, -along.u},
        width(0.6 * t.size * static_cast<double>(t.text.size())),
        below(-t.size / 4),
        above(t.size) {}
  PlanePoint local(PlanePoint p) const {
    const double du = p.u - at.u, dv = p.v - at.v;
    return {du * along.u + dv * along.v, du * up.u + dv * up.v};  // (x, y) as (u, v)
  }
  std::array<PlanePoint, 4> corners() const {
    std::array<PlanePoint, 4> c;
    const double xs[] = {0, width, width, 0}, ys[] = {below, below, above, above};
    for (int i = 0; i < 4; ++i) {
      c[i] = {at.u + along.u * xs[i] + up.u * ys[i], at.v + along.v * xs[i] + up.v * ys[i]};
    }
    return c;
  }
  // Whether the segment meets the box grown by `g` (clipped in the box's frame).
  bool meets(PlanePoint a, PlanePoint b, double g) const {
    const PlanePoint p = local(a), q = local(b);
    double t0 = 0, t1 = 1;
    const double d[] = {q.u - p.u, q.v - p.v}, s[] = {p.u, p.v};
    const double low[] = {-g, below - g}, high[] = {width + g, above + g};
    for (int k = 0; k < 2; ++k) {
      if (d[k] == 0) {
        if (s[k] < low[k] || s[k] > high[k]) return false;
        continue;
      }
      double e0 = (low[k] - s[k]) / d[k], e1 = (high[k] - s[k]) / d[k];
      if (e0 > e1) std::swap(e0, e1);
      t0 = std::max(t0, e0);
      t1 = std::min(t1, e1);
      if (t0 > t1) return false;
    }
    return true;
  }
};

bool inside(PlanePoint p, const Polygon& polygon) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PlanePoint a = polygon[i], b = polygon[j];
    if ((a.u > p.u) != (b.u > p.u) && p.v < (b.v - a.v) * (p.u - a.u) / (b.u - a.u) + a.v) in = !in;
  }
  return in;
}

// Two boxes overlap unless one of their four sides' directions separates them.
bool overlap(const Frame& one, const Frame& other, double g) {
  const auto a = one.corners(), b = other.corners();
  for (const PlanePoint axis : {one.along, one.up, other.along, other.up}) {
    double aLow = 1e300, aHigh = -1e300, bLow = 1e300, bHigh = -1e300;
    for (const PlanePoint p : a) {
      aLow = std::min(aLow, p.u * axis.u + p.v * axis.v);
      aHigh = std::max(aHigh, p.u * axis.u + p.v * axis.v);
    }
    for (const PlanePoint p : b) {
      bLow = std::min(bLow, p.u * axis.u + p.v * axis.v);
      bHigh = std::max(bHigh, p.u * axis.u + p.v * axis.v);
    }
    if (aHigh + g < bLow || bHigh + g < aLow) return false;
  }
  return true;
}

// The direction of the sewing line where it passes nearest to a point.
PlanePoint edgeDirectionNear(PlanePoint p, const Polygon& sewing) {
  double best = 1e300;
  PlanePoint direction{};
  for (std::size_t i = 0; i < sewing.size(); ++i) {
    const PlanePoint a = sewing[i], b = sewing[(i + 1) % sewing.size()];
    const double d = testing_support::distanceToSegment(p, a, b);
    const double length = std::hypot(b.u - a.u, b.v - a.v);
    if (d < best && length > 0) {
      best = d;
      direction = {(b.u - a.u) / length, (b.v - a.v) / length};
    }
  }
  return direction;
}

std::vector<PatternText> seamLabelsOf(const GoreTemplate& gore) {
  std::vector<PatternText> seams;
  for (const PatternText& t : gore.allowanceLabels) {
    if (t.text.starts_with("seam ")) seams.push_back(t);
  }
  return seams;
}

struct LabelCase {
  const char* name;
  float diameter, gores, spacing;
  double right, left;  // the seam allowances, mm
  bool inches;
  double ventCm;
  const char* rightText;
  const char* leftText;  // none: the right edge's label only
  // Each in the band, else just inside the sewing line.
  bool rightInBand, leftInBand;
};

TEST(SeamLabels, LieAlongTheirEdgeInsideThePieceClearOfEveryLine) {
  const LabelCase cases[] = {
      {"80 cm, 6 gores", 80, 6, 7.5, 5, 5, false, 0, "seam 5 mm", nullptr, true, false},
      {"150 cm, 8 gores in inches, felled", 150, 8, 5, 9.525, 6.35, true, 0, "seam 3/8 in",
       "seam 1/4 in", true, true},
      {"narrow, felled", 20, 16, 2.5, 8, 5, false, 0, "seam 8 mm", "seam 5 mm", true, true},
      {"a band too narrow for the text", 80, 6, 7.5, 3, 12, false, 0, "seam 3 mm", "seam 12 mm",
       false, true},
      {"a gore 13 mm wide", 10, 24, 1, 3, 3, false, 0, "seam 3 mm", nullptr, false, false},
      // A notch every millimetre fills the band.
      {"points a millimetre apart", 80, 6, 0.1f, 5, 5, false, 0, "seam 5 mm", nullptr, false,
       false},
      {"400 cm, 6 gores with a vent", 400, 6, 10, 5, 5, false, 20, "seam 5 mm", nullptr, true,
       false},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemplateOptions options;
    options.allowances = {c.right, 10, c.left};
    options.inches = c.inches;
    options.ventCm = c.ventCm;
    const TemplateResult<GoreTemplate> made =
        makeGoreTemplate(canopyFor(c.diameter, c.gores, c.spacing), options);
    ASSERT_TRUE(made) << made.refusal().reason;
    const GoreTemplate& gore = *made;
    const std::vector<PatternText> seams = seamLabelsOf(gore);
    ASSERT_EQ(seams.size(), c.leftText ? 2u : 1u);

    std::vector<PatternText> others = gore.tickLabels;
    if (gore.grainLabel) others.push_back(*gore.grainLabel);
    others.insert(others.end(), gore.title.begin(), gore.title.end());
    for (const PatternText& t : gore.allowanceLabels) {
      if (!t.text.starts_with("seam ")) others.push_back(t);
    }
    std::vector<PatternLine> lines = gore.ticks;
    lines.push_back(gore.centre);
    lines.insert(lines.end(), gore.grainArrow.begin(), gore.grainArrow.end());
    for (const Polygon* outline : {&gore.sewing, &gore.cut}) {
      for (std::size_t i = 0; i < outline->size(); ++i) {
        lines.push_back({(*outline)[i], (*outline)[(i + 1) % outline->size()]});
      }
    }
    for (const Polygon& notch : gore.notches) {
      for (std::size_t i = 0; i < notch.size(); ++i) {
        lines.push_back({notch[i], notch[(i + 1) % notch.size()]});
      }
    }

    for (const PatternText& label : seams) {
      const Frame box(label);
      const bool right = box.at.v > 0;
      const bool inBand = right ? c.rightInBand : c.leftInBand;
      EXPECT_EQ(label.text, right ? c.rightText : c.leftText) << label.text;
      // Readable: not upside down on the upright sheet, its top outwards.
      EXPECT_GE(label.angle, -90) << label.text;
      EXPECT_LE(label.angle, 90) << label.text;
      EXPECT_EQ(box.up.v > 0, right) << label.text;
      // Along the edge: parallel to the sewing line nearest its middle.
      const double half = box.width / 2, rise = 3 * label.size / 8;
      const PlanePoint middle{box.at.u + box.along.u * half + box.up.u * rise,
                              box.at.v + box.along.v * half + box.up.v * rise};
      const PlanePoint edge = edgeDirectionNear(middle, gore.sewing);
      EXPECT_LT(std::abs(edge.u * box.along.v - edge.v * box.along.u), std::sin(1.5 * pi / 180))
          << label.text << " at " << label.angle << " degrees";
      // Within the piece, near the base: in the band, or just inside the
      // sewing line.
      double lowest = 1e300;
      for (const PlanePoint p : box.corners()) {
        lowest = std::min(lowest, p.u);
        EXPECT_TRUE(inside(p, gore.cut)) << label.text << " " << p.u << ", " << p.v;
        EXPECT_EQ(inside(p, gore.sewing), !inBand) << label.text << " " << p.u << ", " << p.v;
        if (!inBand) {
          EXPECT_LT(distanceToOutline(p, gore.sewing), 2 * label.size) << label.text;
        }
      }
      EXPECT_GT(lowest, 0) << label.text;
      EXPECT_LT(lowest, 30) << label.text;
      // Crossed by no line and lying on no other label, with a hair to spare.
      for (const PatternLine& line : lines) {
        ASSERT_FALSE(box.meets(line.from, line.to, 0.3))
            << label.text << " crossed by the line from " << line.from.u << ", " << line.from.v
            << " to " << line.to.u << ", " << line.to.v;
      }
      for (const PatternText& other : others) {
        EXPECT_FALSE(overlap(box, Frame(other), 0.3)) << label.text << " on " << other.text;
      }
      for (const PatternText& other : seams) {
        if (other.at.v != label.at.v) {
          EXPECT_FALSE(overlap(box, Frame(other), 0.3));
        }
      }
    }
  }
}

// On a turned page (the apex to the right) the right edge runs along the
// bottom: its label is turned over to read from the left, in the same box.
TEST(SeamLabels, ReadFromTheLeftOnTurnedPagesToo) {
  struct Case {
    float diameter, gores;
    const char* paper;
    bool turned;
  };
  for (const Case& c : {Case{80, 6, "a4", true}, Case{150, 8, "letter", false}}) {
    TemplateOptions options;
    options.allowances = {5, 10, 8};
    const GoreTemplate gore = *makeGoreTemplate(canopyFor(c.diameter, c.gores, 7.5), options);
    const PageSetup setup{*paperNamed(c.paper), 10, 10};
    const TemplateResult<Tiling> tiling = tilePdfPages(gore, setup);
    ASSERT_TRUE(tiling) << tiling.refusal().reason;
    ASSERT_EQ(tiling->turned, c.turned) << c.paper;
    const LaidOut laid = layOut(gore, *tiling, pdfSheet(gore));
    int seams = 0;
    for (const PatternText& label : laid.labels) {
      if (!label.text.starts_with("seam ")) continue;
      ++seams;
      // On the page a turned sheet reads a quarter further clockwise.
      const double onPage = c.turned ? label.angle - 90 : label.angle;
      EXPECT_GE(onPage, -90) << c.paper << " " << label.text;
      EXPECT_LE(onPage, 90) << c.paper << " " << label.text;
      // The box the gore gave it, moved along its edge by at most its size.
      const auto placed = std::find_if(gore.allowanceLabels.begin(), gore.allowanceLabels.end(),
                                       [&](const PatternText& t) { return t.text == label.text; });
      ASSERT_NE(placed, gore.allowanceLabels.end());
      const auto was = textCorners(*placed), now = textCorners(label);
      for (const PlanePoint p : was) {
        double nearest = 1e300;
        for (const PlanePoint q : now) {
          nearest = std::min(nearest, std::hypot(p.u - q.u, p.v - q.v));
        }
        EXPECT_LE(nearest, label.size + 1e-6) << c.paper << " " << label.text;
      }
    }
    EXPECT_EQ(seams, 2) << c.paper;
  }
}

TEST(PatternTextBox, TurnedOverCoversTheSameBox) {
  for (const double angle : {0.0, 30.0, -89.5, 90.0}) {
    const PatternText text{{12, -4}, 2.5, "seam 5 mm", angle};
    const PatternText turned = turnedOver(text);
    EXPECT_NEAR(std::abs(turned.angle - angle), 180, 1e-9);
    const auto was = textCorners(text), now = textCorners(turned);
    // The same corners, each across the box from where it was.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(now[i].u, was[(i + 2) % 4].u, 1e-9) << angle;
      EXPECT_NEAR(now[i].v, was[(i + 2) % 4].v, 1e-9) << angle;
    }
  }
}

}  // namespace
}  // namespace canopex::templates
