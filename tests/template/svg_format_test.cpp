// The SVG sheet of a small gore: well-formed markup, each kind of line in its
// element with the points placed on the sheet, the text escaped, and the size.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "template/template_format.h"
#include "tests/support/small_gore.h"

namespace canopex::templates {
namespace {

// Empty when every element closes in order, every attribute is quoted and
// no '&' or '<' stands bare in text or a value; else what is wrong.
std::string markupProblem(const std::string& xml) {
  std::vector<std::string> open;
  std::size_t i = 0;
  if (!xml.starts_with("<?xml ")) return "no declaration";
  i = xml.find("?>") + 2;
  const std::regex tag(R"(<(/?)([a-z]+)((?:\s+[A-Za-z][A-Za-z0-9:-]*="[^"<&]*(?:&(?:amp|lt|gt|quot);[^"<&]*)*")*)\s*(/?)>)");
  const std::regex text(R"([^<&]*(?:&(?:amp|lt|gt);[^<&]*)*)");
  while (i < xml.size()) {
    if (xml[i] != '<') {
      const std::size_t end = std::min(xml.find('<', i), xml.size());
      if (!std::regex_match(xml.substr(i, end - i), text)) return "bare text at " + std::to_string(i);
      i = end;
      continue;
    }
    std::smatch match;
    const std::string rest = xml.substr(i, xml.find('>', i) + 1 - i);
    if (!std::regex_match(rest, match, tag)) return "bad tag: " + rest;
    if (match[1] == "/") {
      if (open.empty() || open.back() != match[2]) return "misplaced " + rest;
      open.pop_back();
    } else if (match[4] != "/") {
      open.push_back(match[2]);
    }
    i += rest.size();
  }
  return open.empty() ? "" : "unclosed " + open.back();
}

int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(SvgFormat, DrawsEachLineInItsElementOnTheSheet) {
  const GoreTemplate gore = testing_support::smallGore();
  const TemplateResult<WrittenTemplate> written =
      svgTemplateFormat().write(gore, {.paper = {}, .marginMm = 10});
  ASSERT_TRUE(written) << written.refusal().reason;
  const std::string& svg = written->bytes;
  EXPECT_EQ(markupProblem(svg), "") << svg;

  // 30 mm across and 45 mm long, with a 10 mm border.
  EXPECT_NE(svg.find("width=\"50.000mm\" height=\"65.000mm\" viewBox=\"0 0 50.000 65.000\""),
            std::string::npos);
  EXPECT_EQ(written->layout, "1 sheet of 50 x 65 mm");
  for (const char* id : {"cut-line", "sew-line", "centre-line", "marks", "notches", "title-block"}) {
    EXPECT_EQ(countOf(svg, std::string("id=\"") + id + "\""), 1) << id;
  }
  // x from the left edge of the cut line, y down from its top, both past the border.
  EXPECT_NE(svg.find("id=\"cut-line\" d=\"M40.000 55.000 L25.000 10.000 L10.000 55.000 Z\""),
            std::string::npos);
  EXPECT_NE(svg.find("id=\"sew-line\" d=\"M35.000 50.000 L25.000 20.000 L15.000 50.000 Z\""),
            std::string::npos);
  EXPECT_NE(svg.find("<line x1=\"25.000\" y1=\"50.000\" x2=\"25.000\" y2=\"20.000\" "
                     "id=\"centre-line\""),
            std::string::npos);
  EXPECT_EQ(countOf(svg, "<line "), 3);  // the centre line, the arrow, the tick
  EXPECT_EQ(countOf(svg, "<text "), 4);  // the grain, the tick's label, the title's two lines
  EXPECT_NE(svg.find(">grain</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>Gore A &amp; B &lt;1&gt;</title>"), std::string::npos);
  EXPECT_NE(svg.find("font-size=\"2.000\">Gore A &amp; B &lt;1&gt;</text>"), std::string::npos);
}

// A label along an edge turns about its base line's left end; the sheet's y
// runs down, so a text reading 60 degrees up from +v turns by -60.
TEST(SvgFormat, TurnsATextByItsAngle) {
  GoreTemplate gore = testing_support::smallGore();
  gore.allowanceLabels.push_back({{2, 8}, 2.5, "seam 5 mm", 60});
  const TemplateResult<WrittenTemplate> written =
      svgTemplateFormat().write(gore, {.paper = {}, .marginMm = 10});
  ASSERT_TRUE(written) << written.refusal().reason;
  const std::string& svg = written->bytes;
  EXPECT_EQ(markupProblem(svg), "") << svg;
  EXPECT_NE(svg.find("<text x=\"33.000\" y=\"48.000\" font-size=\"2.500\" "
                     "transform=\"rotate(-60.000 33.000 48.000)\">seam 5 mm</text>"),
            std::string::npos)
      << svg;
  EXPECT_EQ(countOf(svg, "transform="), 1) << "upright text is written as it was";
}

}  // namespace
}  // namespace canopex::templates
