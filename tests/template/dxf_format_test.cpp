// The DXF of a small gore read as group codes and values: the sections in
// order, the layers with their colours, each outline one closed polyline on
// its layer in the pattern's own axes from the cut line's base left corner,
// the marks on MARK.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "template/template_format.h"
#include "tests/support/small_gore.h"

namespace canopex::templates {
namespace {

using Pair = std::pair<int, std::string>;

// Fails the test on a code that is not a number or a value missing.
std::vector<Pair> pairsOf(const std::string& dxf) {
  std::vector<Pair> pairs;
  std::istringstream in(dxf);
  for (std::string code, value; std::getline(in, code);) {
    if (!std::getline(in, value)) {
      ADD_FAILURE() << "no value after code " << code;
      break;
    }
    std::size_t end = 0;
    const int number = std::stoi(code, &end);
    EXPECT_EQ(end, code.size()) << code;
    pairs.emplace_back(number, value);
  }
  return pairs;
}

// The pairs of each entity of a kind (from its 0 pair to the next one).
std::vector<std::vector<Pair>> entities(const std::vector<Pair>& pairs, const std::string& kind) {
  std::vector<std::vector<Pair>> found;
  bool inside = false;
  for (const Pair& pair : pairs) {
    if (pair.first == 0) {
      inside = pair.second == kind;
      if (inside) found.emplace_back();
    }
    if (inside) found.back().push_back(pair);
  }
  return found;
}

std::string valueOf(const std::vector<Pair>& entity, int code) {
  for (const Pair& pair : entity) {
    if (pair.first == code) return pair.second;
  }
  return "(none)";
}

TEST(DxfFormat, PutsEachOutlineOnItsLayerAsAClosedPolyline) {
  const GoreTemplate gore = testing_support::smallGore();
  const TemplateResult<WrittenTemplate> written = dxfTemplateFormat().write(gore, {});
  ASSERT_TRUE(written) << written.refusal().reason;
  EXPECT_EQ(written->layout, "a drawing of 30 x 45 mm");
  const std::vector<Pair> pairs = pairsOf(written->bytes);
  ASSERT_FALSE(pairs.empty());

  std::vector<std::string> sections;
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
    if (pairs[i] == Pair{0, "SECTION"}) sections.push_back(pairs[i + 1].second);
  }
  EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "TABLES", "ENTITIES"}));
  EXPECT_EQ(pairs.back(), (Pair{0, "EOF"}));

  std::vector<std::string> layers;
  for (const auto& layer : entities(pairs, "LAYER")) {
    layers.push_back(valueOf(layer, 2).append(" ").append(valueOf(layer, 62)));
  }
  EXPECT_EQ(layers, (std::vector<std::string>{"0 7", "CUT 7", "SEW 5", "MARK 3"}));

  // Each polyline's vertices follow it up to its SEQEND, x across the gore.
  std::vector<std::string> outlines;
  std::string current;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] == Pair{0, "POLYLINE"}) current = std::string(pairs[i + 1].second).append(":");
    if (pairs[i].first == 70 && !current.empty() && current.back() == ':') {
      current += pairs[i].second == "1" ? " closed" : " open";
    }
    if (pairs[i] == Pair{0, "VERTEX"}) {
      const std::size_t end = std::min(i + 5, pairs.size());
      const std::vector<Pair> vertex(pairs.begin() + static_cast<std::ptrdiff_t>(i),
                                     pairs.begin() + static_cast<std::ptrdiff_t>(end));
      current.append(" ").append(valueOf(vertex, 10)).append(",").append(valueOf(vertex, 20));
    }
    if (pairs[i] == Pair{0, "SEQEND"}) outlines.push_back(current);
  }
  EXPECT_EQ(outlines,
            (std::vector<std::string>{
                "CUT: closed 30.0000,0.0000 15.0000,45.0000 0.0000,0.0000",
                "SEW: closed 25.0000,5.0000 15.0000,35.0000 5.0000,5.0000"}));

  const auto lines = entities(pairs, "LINE");
  ASSERT_EQ(lines.size(), 3u);  // the centre line, the arrow, the tick
  EXPECT_EQ(valueOf(lines[0], 6), "DASHDOT");
  EXPECT_EQ(valueOf(lines[0], 21), "35.0000");
  for (const auto& line : lines) EXPECT_EQ(valueOf(line, 8), "MARK");
  const auto texts = entities(pairs, "TEXT");
  ASSERT_EQ(texts.size(), 4u);  // the grain, the tick's label, the title's two lines
  EXPECT_EQ(valueOf(texts[0], 1), "grain");
  EXPECT_EQ(valueOf(texts[2], 1), "Gore A & B <1>");
  EXPECT_EQ(valueOf(texts[2], 40), "1.4000");  // the height of a capital at size 2
}

// A label along an edge keeps its angle as the TEXT's rotation (counter-
// clockwise, as the pattern's angle is with y up); upright text has none.
TEST(DxfFormat, TurnsATextByItsAngle) {
  GoreTemplate gore = testing_support::smallGore();
  gore.allowanceLabels.push_back({{2, 8}, 2.5, "seam 5 mm", 60});
  const TemplateResult<WrittenTemplate> written = dxfTemplateFormat().write(gore, {});
  ASSERT_TRUE(written) << written.refusal().reason;
  const auto texts = entities(pairsOf(written->bytes), "TEXT");
  ASSERT_EQ(texts.size(), 5u);
  int turned = 0;
  for (const auto& text : texts) {
    if (valueOf(text, 1) != "seam 5 mm") {
      EXPECT_EQ(valueOf(text, 50), "(none)") << valueOf(text, 1);
      continue;
    }
    ++turned;
    // From the cut line's base left corner (-5, -15).
    EXPECT_EQ(valueOf(text, 10), "23.0000");
    EXPECT_EQ(valueOf(text, 20), "7.0000");
    EXPECT_EQ(valueOf(text, 50), "60.0000");
  }
  EXPECT_EQ(turned, 1);
}

}  // namespace
}  // namespace canopex::templates
