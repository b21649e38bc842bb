// The recorded drawing read back from its text as a replay would read it:
// every line a known command with the right count of arguments, and the pages,
// sizes, points and words that were drawn.
#include "template/pdf/recorded_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/drawing_text.h"

namespace canopex::templates {
namespace {

using testing_support::ReadCommand;
using testing_support::readDrawing;

TEST(RecordedDrawing, ReadsBackAsDrawn) {
  // The backslash checks that the text form escapes its own escape character; the title is also
  // the first command recorded.
  RecordedDrawing drawing("Gore \\ one");
  drawing.beginPage(210, 297);
  drawing.save();
  drawing.colour(Colour::grey(0.9));
  drawing.lineWidth(0.25);
  drawing.dash({6, 3});
  drawing.moveTo(10, 20.0004);
  // Rounded to three decimals this would print as "-0.000"; it has to read back as plain 0.
  drawing.lineTo(-0.0001, 30.25);
  drawing.lineTo(1.0 / 3, 40);
  drawing.closePath();
  drawing.stroke();
  // A scale keeps six decimals where lengths keep three: cut to 0.072, it would put a point 1000
  // mm out wrong by about 0.35 mm.
  drawing.scale(0.0723456);
  drawing.rotate(-89.19926);
  drawing.lineJoin(LineJoin::Round);
  // The line break has to be escaped, as each command takes one line of the text; the bytes before
  // "page" are a dash in UTF-8.
  drawing.text(12, 14, 4, "row 1 \xe2\x80\x94 page 1\nof 2");
  drawing.restore();
  drawing.endPage();
  drawing.beginPage(841, 1189);
  // An empty pattern is written as the bare command with no numbers.
  drawing.dash({});
  drawing.endPage();

  const std::string text = drawing.serialized();
  const std::vector<ReadCommand> read = readDrawing(text);
  // The loop below indexes both lists by the same i, so unequal lengths must stop the test here.
  ASSERT_EQ(read.size(), drawing.commands().size()) << text;
  EXPECT_EQ(read.front().name, "title");
  EXPECT_EQ(read.front().words, "Gore \\ one");

  std::vector<std::vector<double>> pages, points;
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, drawing.commands()[i].name);
    if (read[i].name == "page") pages.push_back(read[i].numbers);
    // Moves and lines share one list, so their order is checked too.
    if (read[i].name == "move" || read[i].name == "line") points.push_back(read[i].numbers);
  }
  EXPECT_EQ(pages, (std::vector<std::vector<double>>{{210, 297}, {841, 1189}}));
  // Millimetres to 3 decimals, and no negative zero.
  EXPECT_EQ(points, (std::vector<std::vector<double>>{{10, 20}, {0, 30.25}, {0.333, 40}}));
  EXPECT_EQ(text.find("-0.000"), std::string::npos) << text;
  // The line breaks at both ends pin the whole line, so that extra digits or arguments would fail.
  EXPECT_NE(text.find("\nline 0.333 40.000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nscale 0.072346\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nrotate -89.199\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ndash 6.000 3.000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ndash\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\njoin round\n"), std::string::npos) << text;

  const auto words = std::find_if(read.begin(), read.end(),
                                  [](const ReadCommand& c) { return c.name == "text"; });
  ASSERT_NE(words, read.end());
  EXPECT_EQ(words->numbers, (std::vector<double>{12, 14, 4}));
  EXPECT_EQ(words->words, "row 1 \xe2\x80\x94 page 1\nof 2");
}

}  // namespace
}  // namespace canopex::templates
