// The layout files beside an SVG or DXF template: their names, and each gore
// of the layout in them once, numbered, with the fabric needed.
#include "template/fabric_layout_files.h"

#include <gtest/gtest.h>

#include <regex>

#include "template/fabric_layout_text.h"
#include "template/geometry/cut_line.h"
#include "template/geometry/sewing_line.h"
#include "tests/support/canopy_values.h"

namespace canopex::templates {
namespace {

// Checks the layout drawings as text: one layout and its cut line go to both the SVG and the DXF
// writer, and regular-expression matches are counted in each result. The count is of matches that
// don't overlap, so a gore left out or drawn twice changes it.
std::ptrdiff_t count(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern);
  return std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator());
}

TEST(LayoutFileName, PutsLayoutBeforeTheExtension) {
  EXPECT_EQ(layoutFileName("gore.svg"), "gore-layout.svg");
  // Only the last dot starts the extension, whose capitals are kept.
  EXPECT_EQ(layoutFileName("out/my.gore.DXF"), "out/my.gore-layout.DXF");
  // A dot in a folder's name starts no extension, so the suffix goes at the very end.
  EXPECT_EQ(layoutFileName("./a.b/gore"), "./a.b/gore-layout");
}

TEST(LayoutFiles, CarryEveryGoreOnceWithTheFabricNeeded) {
  const Polygon cut = *growCutLine(
      sampleSewingLine(testing_support::canopyFor(80, 6, 7.5), std::nullopt, 100000), {});
  const FabricLayout layout = layOutGores(cut, 6, 1500);
  ASSERT_TRUE(layout.fits);
  const std::string svg = fabricLayoutSvg(layout, cut);
  EXPECT_EQ(count(svg, "<path id=\"gore-\\d+\""), 6);
  // Six paths in all could still hide one number twice and another missing, so each number is
  // counted by itself.
  for (const char* n : {"1", "2", "3", "4", "5", "6"}) {
    EXPECT_EQ(count(svg, std::string("<path id=\"gore-") + n + "\""), 1) << n;
    EXPECT_EQ(count(svg, std::string(">") + n + "</text>"), 1) << n;
  }
  EXPECT_NE(svg.find(fabricNeeded(layout)), std::string::npos);
  EXPECT_TRUE(std::regex_search(fabricNeeded(layout), std::regex("^fabric: \\d+\\.\\d\\d m of 150 cm wide$")));
  const std::string dxf = fabricLayoutDxf(layout, cut);
  EXPECT_EQ(count(dxf, "POLYLINE\n8\nCUT\n"), 6);
  EXPECT_EQ(count(dxf, "POLYLINE\n8\nFABRIC\n"), 1);
  EXPECT_TRUE(dxf.ends_with("0\nEOF\n"));
}

}  // namespace
}  // namespace canopex::templates
