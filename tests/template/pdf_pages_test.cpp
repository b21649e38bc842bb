// The PDF's pages as the layout draws them, read from the recorded drawing:
// how many, their size, what each page carries, the quarter turn, and the
// refusals; and the PDF that cairo writes from the same layout.
#include "template/pdf/pdf_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "template/pdf/cairo_drawing.h"
#include "template/pdf/drawing_caches.h"
#include "template/pdf/recorded_drawing.h"
#include "template/sheet.h"
#include "tests/support/canopy_values.h"
#include "tests/support/drawing_text.h"

namespace canopex::templates {
namespace {

using testing_support::canopyFor;

GoreTemplate goreOf(float diameter, float gores) {
  const TemplateResult<GoreTemplate> gore = makeGoreTemplate(canopyFor(diameter, gores, 7.5), {});
  if (!gore) ADD_FAILURE() << gore.refusal().reason;
  return gore ? *gore : GoreTemplate{};
}

PageSetup setupOn(const char* paper) { return {*paperNamed(paper), 10, 10}; }

// The commands of each page, from its "page" to its "endpage".
std::vector<std::vector<DrawingCommand>> pagesOf(const RecordedDrawing& drawing) {
  std::vector<std::vector<DrawingCommand>> pages;
  for (const DrawingCommand& command : drawing.commands()) {
    if (command.name == "page") pages.emplace_back();
    if (!pages.empty()) pages.back().push_back(command);
  }
  return pages;
}

int countOf(const std::vector<DrawingCommand>& page, const std::string& name,
            const std::vector<double>& numbers = {}) {
  int count = 0;
  for (const DrawingCommand& command : page) {
    count += command.name == name && (numbers.empty() || command.numbers == numbers);
  }
  return count;
}

struct PagesCase {
  float diameter, gores;
  const char* paper;
  double width, height;
  int windows;      // of the tiling
  int patternPages; // of them, those that meet the cut piece
  bool turned;
  bool infoPage;    // the title block and the map on a page of their own
};

// The scale square: a rectangle of 50 by 50 mm.
bool isSquare(const DrawingCommand& c) {
  return c.name == "rect" && c.numbers.size() == 4 && c.numbers[2] == 50 && c.numbers[3] == 50;
}

TEST(PdfPages, EachPageCarriesItsWindowCardAndLabel) {
  // Turned: the sheet's length along the pages' width takes fewer pages. The
  // pages that the cut piece misses are left out; the title and map come
  // first, on page 1 of the pattern or on a page of their own before it; the
  // layout page comes last.
  for (const PagesCase& c : {PagesCase{80, 6, "a4", 210, 297, 8, 8, true, false},
                             PagesCase{80, 6, "letter", 215.9, 279.4, 8, 8, true, true},
                             PagesCase{80, 6, "600x300", 300, 600, 3, 3, true, false},
                             PagesCase{80, 6, "a1", 594, 841, 1, 1, false, false},
                             PagesCase{150, 8, "a4", 210, 297, 20, 17, false, false}}) {
    SCOPED_TRACE(c.paper);
    const GoreTemplate gore = goreOf(c.diameter, c.gores);
    const PageSetup setup = setupOn(c.paper);
    const TemplateResult<Tiling> tiling = tilePdfPages(gore, setup);
    ASSERT_TRUE(tiling) << tiling.refusal().reason;
    EXPECT_EQ(tiling->pages(), c.windows);
    EXPECT_EQ(tiling->turned, c.turned);
    RecordedDrawing drawing(gore.titleLines.front());
    const int drawn = drawPdfPages(gore, setup, *tiling, drawing);
    const int counted = countPdfPages(gore, setup, *tiling);

    const auto pages = pagesOf(drawing);
    const int total = c.patternPages + (c.infoPage ? 1 : 0) + 1;
    ASSERT_EQ(static_cast<int>(pages.size()), total);
    EXPECT_EQ(drawn, total);
    EXPECT_EQ(counted, total) << "counted from the plan";
    const double areaWidth = c.width - 20, areaHeight = c.height - 20;
    int maps = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const auto& page = pages[i];
      const int firstPattern = c.infoPage ? 1 : 0;
      const bool pattern = static_cast<int>(i) >= firstPattern &&
                           static_cast<int>(i) < firstPattern + c.patternPages;
      SCOPED_TRACE("page " + std::to_string(i + 1));
      EXPECT_EQ(page.front().numbers, (std::vector<double>{c.width, c.height}));
      EXPECT_EQ(page.back().name, "endpage");
      EXPECT_EQ(countOf(page, "save"), countOf(page, "restore"));
      // The scale square, filled and outlined, wholly inside the drawing area.
      int squares = 0;
      for (const DrawingCommand& command : page) {
        if (!isSquare(command)) continue;
        ++squares;
        EXPECT_GE(command.numbers[0], 10);
        EXPECT_GE(command.numbers[1], 10);
        EXPECT_LE(command.numbers[0] + 50, 10 + areaWidth + 1e-9);
        EXPECT_LE(command.numbers[1] + 50, 10 + areaHeight + 1e-9);
      }
      EXPECT_EQ(squares, 2);
      const std::string label = "Page " + std::to_string(i + 1) + " of " + std::to_string(total);
      int labels = 0, titles = 0;
      for (const DrawingCommand& command : page) {
        labels += command.name == "text" && command.words.starts_with(label);
        titles += command.name == "text" && command.words == gore.titleLines[1];
      }
      EXPECT_EQ(labels, 1);
      for (const char* legend : {"cut line", "sewing line", "centre line", "grain"}) {
        EXPECT_TRUE(std::any_of(page.begin(), page.end(), [&](const DrawingCommand& command) {
          return command.name == "text" && command.words == legend;
        })) << legend;
      }
      // The title block and the map on page 1, whichever page that is.
      EXPECT_EQ(titles, i == 0 ? 1 : 0);
      if (i == 0 && c.infoPage) {
        EXPECT_EQ(countOf(page, "scale"), 1) << "the map";
      }
      if (!pattern) continue;
      EXPECT_EQ(countOf(page, "clip", {10, 10, areaWidth, areaHeight}), 1);
      EXPECT_GT(countOf(page, "line"), 10) << "the outlines";
      maps += countOf(page, "scale");
    }
    EXPECT_EQ(maps, c.infoPage ? 0 : 1) << "the map on the first page";
    // The layout on the fabric last, drawn to scale.
    EXPECT_EQ(countOf(pages.back(), "scale"), 1);

    // The text of the whole drawing reads back, command for command.
    const auto read = testing_support::readDrawing(drawing.serialized());
    EXPECT_EQ(read.size(), drawing.commands().size());
  }
}

// The tiling's spare length puts the strips off the centre line, which runs
// across the pages' rows when the sheet is turned and down their columns when
// it is not.
TEST(PdfPages, TheStripsMissTheCentreLine) {
  for (const auto& [diameter, gores, paper] :
       {std::tuple{80.0f, 6.0f, "a4"}, std::tuple{150.0f, 8.0f, "a4"},
        std::tuple{80.0f, 6.0f, "letter"}, std::tuple{150.0f, 8.0f, "a3"}}) {
    const GoreTemplate gore = goreOf(diameter, gores);
    const TemplateResult<Tiling> tiling = tilePdfPages(gore, setupOn(paper));
    ASSERT_TRUE(tiling);
    const Sheet sheet{extentOf(gore.cut), 2};
    const double centre = sheet.at({0, 0}).x;  // upright; laid out, the same as y when turned
    const int strips = tiling->turned ? tiling->rows : tiling->columns;
    for (int k = 1; k < strips; ++k) {
      const double start = tiling->turned ? tiling->windowTop(k) : tiling->windowLeft(k);
      const bool inside = centre > start - 1 && centre < start + tiling->overlap + 1;
      EXPECT_FALSE(inside) << diameter << " cm, " << gores << " gores on " << paper << ": strip "
                           << k << " at " << start;
    }
  }
}

TEST(PdfPages, RefusesAPaperTooSmallTooLargeAndTooManyPages) {
  const PageSetup small = setupOn("100x150");
  const std::string tooSmall =
      "the paper 100x150 mm is too small for the template with a margin of 10 mm and an "
      "overlap of 10 mm";
  const TemplateResult<PageSetup> accepted = acceptPdfPaper(small);
  ASSERT_FALSE(accepted);
  EXPECT_EQ(accepted.refusal().reason, tooSmall);
  const GoreTemplate gore = goreOf(80, 6);
  const TemplateResult<Tiling> onSmall = tilePdfPages(gore, small);
  ASSERT_FALSE(onSmall);
  EXPECT_EQ(onSmall.refusal().reason, tooSmall);
  // The overlap and the margin up to a third of the page's shorter side.
  EXPECT_TRUE(acceptPdfPaper({*paperNamed("a4"), 10, 190 / 3.0}));
  EXPECT_FALSE(acceptPdfPaper({*paperNamed("a4"), 10, 190 / 3.0 + 0.1}));
  EXPECT_TRUE(acceptPdfPaper({*paperNamed("a1"), 198, 10}));
  EXPECT_FALSE(acceptPdfPaper({*paperNamed("a1"), 198.1, 10}));
  // Readers open pages up to 5080 mm a side.
  EXPECT_TRUE(acceptPdfPaper({*paperNamed("900x5080"), 10, 10}));
  const TemplateResult<PageSetup> large = acceptPdfPaper({*paperNamed("900x5081"), 10, 10});
  ASSERT_FALSE(large);
  EXPECT_EQ(large.refusal().reason,
            "the paper 900x5081 mm is larger than a PDF page can be (at most 5080 mm a side, as "
            "most readers open)");

  // 30 m across: far more than the pages allowed.
  const TemplateResult<Tiling> huge = tilePdfPages(goreOf(3000, 3), setupOn("a4"));
  ASSERT_FALSE(huge);
  EXPECT_TRUE(huge.refusal().reason.starts_with("the template would take "));
  EXPECT_TRUE(huge.refusal().reason.ends_with(" pages of A4 (at most 2000)"));
  EXPECT_GT(std::stoi(huge.refusal().reason.substr(24)), maximumPdfPages);
}

TEST(PdfFormat, WritesThePagesWithCairo) {
  const GoreTemplate gore = goreOf(80, 6);
  const TemplateResult<WrittenTemplate> written = pdfTemplateFormat().write(gore, setupOn("a4"));
  ASSERT_TRUE(written) << written.refusal().reason;
  EXPECT_TRUE(written->bytes.starts_with("%PDF-"));
  EXPECT_NE(written->bytes.find("%%EOF"), std::string::npos);
  EXPECT_EQ(written->layout, "9 pages of A4");
  const TemplateResult<WrittenTemplate> refused =
      pdfTemplateFormat().write(gore, setupOn("100x150"));
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.refusal().reason.starts_with("the paper 100x150 mm is too small"));
  // As the program does at its end, so that a leak checker sees a clean one.
  releaseDrawingCaches();
}

}  // namespace
}  // namespace canopex::templates
