// The PDF that cairo draws turns text by the angle of a rotation, as a
// renderer shows it: a long word's ink runs from its base line's left end
// along the turned direction.
#include "template/pdf/cairo_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>

#include "template/pdf/drawing_caches.h"
#include "tests/support/folder_files.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tool_output.h"

namespace canopex::templates {
namespace {

using namespace testing_support;

TEST(CairoPdfDrawing, TurnsTextByTheRotation) {
  ASSERT_EQ(tool("command -v pdftoppm").status, 0) << "poppler-utils is needed";
  for (const double degrees : {-30.0, 0.0, 90.0}) {
    CairoPdfDrawing d("turned");
    d.beginPage(100, 100);
    d.save();
    d.translate(30, 60);
    d.rotate(degrees);
    d.text(0, 0, 6, "HHHHHHHHHH");
    d.restore();
    d.endPage();
    const TemplateResult<std::string> pdf = d.finish();
    ASSERT_TRUE(pdf) << pdf.refusal().reason;
    ScratchDirectory scratch;
    std::ofstream(scratch.file("t.pdf"), std::ios::binary) << *pdf;
    // 4 pixels a millimetre, grey.
    ASSERT_EQ(tool("pdftoppm -gray -r 101.6 -singlefile '" + scratch.file("t.pdf") + "' '" +
                   scratch.file("t") + "'")
                  .status,
              0);
    const std::string image = contentsOf(scratch.file("t.pgm"));
    std::smatch head;
    ASSERT_TRUE(std::regex_search(image, head, std::regex("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s")));
    const int width = std::stoi(head[1].str()), height = std::stoi(head[2].str());
    const std::size_t start = static_cast<std::size_t>(head.length(0));
    ASSERT_EQ(image.size(), start + static_cast<std::size_t>(width) * height);
    // The ink's middle and its long axis (from its second moments), in mm.
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t at = start + static_cast<std::size_t>(y) * width + x;
        if (static_cast<unsigned char>(image[at]) >= 128) continue;
        const double px = (x + 0.5) / 4, py = (y + 0.5) / 4;
        n += 1;
        sx += px;
        sy += py;
        sxx += px * px;
        syy += py * py;
        sxy += px * py;
      }
    }
    ASSERT_GT(n, 100) << degrees;
    const double mx = sx / n, my = sy / n;
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    const double axis = 0.5 * std::atan2(2 * cxy, cxx - cyy) * 180 / M_PI;
    EXPECT_NEAR(axis, degrees, 2) << "the word's long axis";
    // Ten characters of 0.6 of 6 mm: the middle 18 mm along from (30, 60),
    // and a little towards the top of the letters.
    const double along = degrees * M_PI / 180;
    EXPECT_NEAR(mx, 30 + 18 * std::cos(along) + 2 * std::sin(along), 1) << degrees;
    EXPECT_NEAR(my, 60 + 18 * std::sin(along) - 2 * std::cos(along), 1) << degrees;
  }
  releaseDrawingCaches();
}

// A part kept once for each place it takes shows as the same calls drawn on
// the page would, pixel for pixel, on every page, whatever state the page
// was in before it; and the PDF holds it once for each place it takes more
// than once (one shown once is drawn on its page).
TEST(CairoPdfDrawing, APartShowsAsDrawnOnThePageAndIsKeptOnceForEachPlace) {
  ASSERT_EQ(tool("command -v pdftoppm").status, 0) << "poppler-utils is needed";
  const PageDrawing::Part card = [](PageDrawing& d, double x, double y) {
    d.rectangle(x, y, 20, 12);
    d.colour({0.8, 0.9, 1.0});
    d.fill();
    d.colour({0.1, 0.3, 0.7});
    d.lineWidth(0.3);
    d.dash({3, 1.5});
    d.moveTo(x, y + 15);
    d.lineTo(x + 40, y + 17.3);
    d.stroke();
    d.colour({});
    d.text(x + 1.3, y + 22.7, 2.5, "Page 1 of 9: row 2, column 3");
  };
  // Three pages with the part at one place on the page (the last through a
  // translation), one at another; the pages' own state before it differs.
  const double places[][3] = {{10.3, 20.7, 0}, {10.3, 20.7, 0}, {31.1, 44.9, 0}, {5.3, 15.7, 5}};
  const auto drawn = [&](bool asParts) {
    CairoPdfDrawing d("parts");
    for (const auto& at : places) {
      d.beginPage(100, 100);
      d.translate(at[2], at[2]);
      d.lineWidth(2);
      d.dash({1, 1});
      d.moveTo(5, 5);
      d.lineTo(95, 8);
      d.stroke();
      d.colour({});
      if (asParts) {
        d.part("card", at[0], at[1], card);
      } else {
        card(d, at[0], at[1]);
      }
      d.endPage();
    }
    const TemplateResult<std::string> pdf = d.finish();
    EXPECT_TRUE(pdf) << pdf.refusal().reason;
    return pdf ? *pdf : std::string();
  };
  const std::string withParts = drawn(true), inLine = drawn(false);
  const auto forms = [](const std::string& pdf) {
    std::size_t count = 0;
    for (std::size_t at = pdf.find("/Subtype /Form"); at != std::string::npos;
         at = pdf.find("/Subtype /Form", at + 1)) {
      ++count;
    }
    return count;
  };
  EXPECT_EQ(forms(withParts), 1u);
  EXPECT_EQ(forms(inLine), 0u);
  ScratchDirectory scratch;
  std::ofstream(scratch.file("parts.pdf"), std::ios::binary) << withParts;
  std::ofstream(scratch.file("inline.pdf"), std::ios::binary) << inLine;
  for (const char* name : {"parts", "inline"}) {
    ASSERT_EQ(tool(std::string("pdftoppm -r 100 '") + scratch.file(std::string(name) + ".pdf") +
                   "' '" + scratch.file(name) + "'")
                  .status,
              0);
  }
  for (int page = 1; page <= 4; ++page) {
    std::string suffix = "-";
    suffix.append(std::to_string(page)).append(".ppm");
    const std::string parts = contentsOf(scratch.file("parts" + suffix));
    ASSERT_GT(parts.size(), 1000u) << page;
    EXPECT_TRUE(parts == contentsOf(scratch.file("inline" + suffix))) << "page " << page;
  }
  releaseDrawingCaches();
}

}  // namespace
}  // namespace canopex::templates
