// The PDF's pages as the layout draws them, read from the recorded drawing:
// how many, their size, what each page carries, the quarter turn, and the
// refusals; and the PDF that cairo writes from the same layout.
#include "template/pdf/pdf_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "template/pdf/cairo_drawing.h"
#include "template/pdf/drawing_caches.h"
#include "template/pdf/recorded_drawing.h"
#include "tests/support/canopy_values.h"
#include "tests/support/drawing_text.h"

namespace canopex {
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
  const char* paper;
  double width, height;
  int pages;
  bool turned;
  bool map;  // of the pages, on the first page when the footer has room for it
};

TEST(PdfPages, EachPageCarriesItsSheetWindowSquareAndLabel) {
  const GoreTemplate gore = goreOf(80, 6);
  // Turned: the sheet's length along the pages' width takes fewer pages.
  for (const PagesCase& c : {PagesCase{"a4", 210, 297, 8, true, true},
                             PagesCase{"600x300", 300, 600, 3, true, true},
                             PagesCase{"a0", 841, 1189, 1, false, true},
                             PagesCase{"180x400", 180, 400, 9, false, false}}) {
    SCOPED_TRACE(c.paper);
    const PageSetup setup = setupOn(c.paper);
    const TemplateResult<Tiling> tiling = tilePdfPages(gore, setup);
    ASSERT_TRUE(tiling) << tiling.refusal().reason;
    EXPECT_EQ(tiling->pages(), c.pages);
    EXPECT_EQ(tiling->turned, c.turned);
    RecordedDrawing drawing(gore.titleLines.front());
    drawPdfPages(gore, setup, *tiling, drawing);

    const auto pages = pagesOf(drawing);
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
    const double areaHeight = c.height - 20 - 52, footer = 10 + areaHeight + 2;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const auto& page = pages[i];
      SCOPED_TRACE("page " + std::to_string(i + 1));
      EXPECT_EQ(page.front().numbers, (std::vector<double>{c.width, c.height}));
      EXPECT_EQ(page.back().name, "endpage");
      EXPECT_EQ(countOf(page, "save"), countOf(page, "restore"));
      EXPECT_EQ(countOf(page, "clip", {10, 10, c.width - 20, areaHeight}), 1);
      // The scale square, filled and outlined.
      EXPECT_EQ(countOf(page, "rect", {10, footer, 50, 50}), 2);
      EXPECT_EQ(countOf(page, "turn"), c.turned ? 1 : 0);
      // A 10 mm strip along each side that another page shares.
      const int row = static_cast<int>(i) / tiling->columns;
      const int column = static_cast<int>(i) % tiling->columns;
      const int neighbours = (row > 0) + (row + 1 < tiling->rows) + (column > 0) +
                             (column + 1 < tiling->columns);
      int strips = 0;
      for (const DrawingCommand& command : page) {
        strips += command.name == "rect" && (command.numbers[2] == 10 || command.numbers[3] == 10);
      }
      EXPECT_EQ(strips, neighbours);
      EXPECT_GT(countOf(page, "line"), 10) << "the outlines";
      const std::string label = " page " + std::to_string(i + 1) + " of " +
                                std::to_string(c.pages);
      int labels = 0, titles = 0;
      for (const DrawingCommand& command : page) {
        labels += command.name == "text" && command.words.ends_with(label);
        titles += command.name == "text" && command.words == gore.titleLines[1];
      }
      EXPECT_EQ(labels, 1);
      // The title block beside the square on the first page; the pattern's
      // own title wherever the sheet's window shows it.
      if (i == 0) {
        EXPECT_GE(titles, 1);
      }
    }
    // The map, scaled down, never on a later page.
    EXPECT_EQ(countOf(pages.front(), "scale"), c.map ? 1 : 0);
    for (std::size_t i = 1; i < pages.size(); ++i) EXPECT_EQ(countOf(pages[i], "scale"), 0);

    // The text of the whole drawing reads back, command for command.
    const auto read = testing_support::readDrawing(drawing.serialized());
    EXPECT_EQ(read.size(), drawing.commands().size());
  }
}

TEST(PdfPages, RefusesAPaperTooSmallAndTooManyPages) {
  const PageSetup small = setupOn("148x210");
  const std::string tooSmall =
      "the paper 148x210 mm is too small for the template with a margin of 10 mm and an "
      "overlap of 10 mm";
  const TemplateResult<PageSetup> accepted = acceptPdfPaper(small);
  ASSERT_FALSE(accepted);
  EXPECT_EQ(accepted.refusal().reason, tooSmall);
  const GoreTemplate gore = goreOf(80, 6);
  const TemplateResult<Tiling> onSmall = tilePdfPages(gore, small);
  ASSERT_FALSE(onSmall);
  EXPECT_EQ(onSmall.refusal().reason, tooSmall);
  // A4 with room for nothing but the footer and two overlaps.
  EXPECT_TRUE(acceptPdfPaper({*paperNamed("a4"), 10, (297 - 20 - 52 - 20) / 2.0}));
  EXPECT_FALSE(acceptPdfPaper({*paperNamed("a4"), 10, (297 - 20 - 52 - 20) / 2.0 + 0.1}));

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
  EXPECT_EQ(written->layout, "8 pages of A4");
  const TemplateResult<WrittenTemplate> refused =
      pdfTemplateFormat().write(gore, setupOn("148x210"));
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.refusal().reason.starts_with("the paper 148x210 mm is too small"));
  // As the program does at its end, so that a leak checker sees a clean one.
  releaseDrawingCaches();
}

}  // namespace
}  // namespace canopex
