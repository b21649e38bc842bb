// The drawing written as an SVG: the transformation applied to the points,
// widths and dashes it scales, turned text, clips as groups closed by their
// restore, names as ids, and the pattern styles' colours as the files write
// them.
#include "template/svg_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "template/pattern_styles.h"

namespace canopex::templates {
namespace {

TEST(SvgDrawing, AppliesTheTransformationToPointsWidthsAndDashes) {
  SvgDrawing d("a < b");
  d.beginPage(100, 50);
  d.save();
  d.translate(10, 5);
  d.scale(2);
  d.lineWidth(0.25);
  d.dash({3, 1.5});
  d.name("edge");
  d.moveTo(1, 2);
  d.lineTo(4, 2);
  d.closePath();
  d.stroke();
  d.restore();
  d.moveTo(1, 2);
  d.lineTo(4, 2);
  d.stroke();
  d.endPage();
  const std::string& svg = d.svg();
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("width=\"100.000mm\" height=\"50.000mm\" viewBox=\"0 0 100.000 50.000\""),
            std::string::npos);
  EXPECT_NE(svg.find("<title>a &lt; b</title>"), std::string::npos);
  EXPECT_NE(svg.find("<path id=\"edge\" d=\"M12.000 9.000 L18.000 9.000 Z\" fill=\"none\" "
                     "stroke=\"#000000\" stroke-width=\"0.5\" stroke-dasharray=\"6 3\"/>"),
            std::string::npos)
      << svg;
  // After the restore: no transformation, the first state's line, no id.
  EXPECT_NE(svg.find("<path d=\"M1.000 2.000 L4.000 2.000\" fill=\"none\" stroke=\"#000000\" "
                     "stroke-width=\"0.5\"/>"),
            std::string::npos)
      << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(SvgDrawing, TurnsTextAndClosesClipsAtTheirRestore) {
  SvgDrawing d("t");
  d.beginPage(100, 100);
  d.save();
  d.clipRectangle(10, 10, 80, 80);
  d.translate(50, 0);
  d.quarterTurn();  // (x, y) drawn at (50 - y, x)
  d.colour(sewingLine.colour);
  d.text(20, 5, 3, "x & y");
  d.restore();
  d.text(1, 2, 3, "after");
  // Turned by an angle: the points turn with it, the text by it.
  d.save();
  d.translate(10, 20);
  d.rotate(30);
  d.text(2, 0, 3, "slanted");
  d.restore();
  d.endPage();
  const std::string& svg = d.svg();
  EXPECT_NE(svg.find("<clipPath id=\"clip-1\"><path d=\"M10.000 10.000 L90.000 10.000 L90.000 "
                     "90.000 L10.000 90.000 Z\"/></clipPath>\n<g clip-path=\"url(#clip-1)\">\n"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"45.000\" y=\"20.000\" font-size=\"3.000\" font-family=\"monospace\" "
                     "fill=\"#1f4fbf\" transform=\"rotate(90 45.000 20.000)\">x &amp; y</text>\n"
                     "</g>\n<text x=\"1.000\" y=\"2.000\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"11.732\" y=\"21.000\" font-size=\"3.000\" "
                     "font-family=\"monospace\" fill=\"#000000\" "
                     "transform=\"rotate(30.000 11.732 21.000)\">slanted</text>"),
            std::string::npos)
      << svg;
}

TEST(PatternStyles, WriteTheirColoursAndDashesAsTheSvgHasThem) {
  EXPECT_EQ(svgStroke(cutLine), " stroke=\"#000000\" stroke-width=\"0.5\"");
  EXPECT_EQ(svgStroke(sewingLine),
            " stroke=\"#1f4fbf\" stroke-width=\"0.3\" stroke-dasharray=\"3 1.5\"");
  EXPECT_EQ(svgStroke(centreLine),
            " stroke=\"#000000\" stroke-width=\"0.25\" stroke-dasharray=\"6 1.5 1 1.5\"");
  EXPECT_EQ(svgColour(fabricEdge.colour), "#808080");
  EXPECT_EQ(svgColour({1.2, -0.1, 0.5}), "#ff0080");
  EXPECT_EQ(sewingLine.period(), 4.5);
  EXPECT_EQ(cutLine.period(), 0);
}

}  // namespace
}  // namespace canopex::templates
