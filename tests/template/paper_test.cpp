// Paper by name or by size, and what is refused.
#include "template/paper/paper.h"

#include <gtest/gtest.h>

namespace canopex::templates {
namespace {

// Names match in either case, while a size keeps its sides in the order typed: "2000X914.4" is
// shown as "2000x914.4 mm" although its width is 914.4.
TEST(PaperNamed, KnowsTheNamesAndSizesInMillimetres) {
  struct Case {
    const char* name;
    const char* shown;
    double width, height;
  };
  for (const Case& c : {Case{"a4", "A4", 210, 297}, Case{"A4", "A4", 210, 297},
                        Case{"letter", "Letter", 215.9, 279.4},
                        Case{"legal", "Legal", 215.9, 355.6}, Case{"a3", "A3", 297, 420},
                        Case{"a0", "A0", 841, 1189}, Case{"600x2000", "600x2000 mm", 600, 2000},
                        // Given the long side first, still portrait.
                        Case{"2000X914.4", "2000x914.4 mm", 914.4, 2000}}) {
    const auto paper = paperNamed(c.name);
    // Ends the test at the first name not found, since the lines below dereference the result.
    ASSERT_TRUE(paper) << c.name;
    EXPECT_EQ(paper->name, c.shown);
    EXPECT_DOUBLE_EQ(paper->widthMm, c.width) << c.name;
    EXPECT_DOUBLE_EQ(paper->heightMm, c.height) << c.name;
  }
}

TEST(PaperNamed, RefusesWhatIsNotAPaper) {
  // Near misses: a side missing, a third one, a zero or negative side, and nan and inf, which
  // common number parsers accept.
  for (const char* name : {"", "b5", "a44", "x", "210x", "x297", "210x297x3", "0x297", "-210x297",
                           "210 x 297", "210x297mm", "nanx297", "infx297", "1e9x297"}) {
    // Quoted so that the empty name shows up in a failure message.
    EXPECT_FALSE(paperNamed(name)) << "'" << name << "'";
  }
}

}  // namespace
}  // namespace canopex::templates
