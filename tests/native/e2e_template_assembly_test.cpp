// The printed template assembled as a maker does it, and measured against the
// SVG's cut line. Each page is rendered and placed by the method printed on
// it (trim the margin at the trim lines, lay this page's grey strip exactly
// over the neighbour's): the pages' strips are found in the rendered pixels
// and each page's row and column read from its text. The assembled pages are
// then matched with the SVG's cut line; a wrong assembly (each join off by
// the strip, as laying a page's cut edge on the strip's inner edge gives) is
// measured too, to show that the match can fail.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/tool_output.h"

namespace canopex::native {
namespace {

using namespace testing_support;

struct AssemblyCase {
  const char* name;
  std::string answers;
  std::vector<std::string> options;
};

void PrintTo(const AssemblyCase& c, std::ostream* out) { *out << c.name; }

class TemplateAssembly : public ::testing::TestWithParam<AssemblyCase> {};

// The assembly and the match are tests/support/assemble_pages.py's: it prints
// the number of the pattern's pages, the share of the SVG's cut line that the
// assembled pages carry, rightly assembled and wrongly, and the count of
// pattern pages that hold none of the piece as matched.
TEST_P(TemplateAssembly, ThePagesLaidByTheirMethodGiveTheSvgsCutLine) {
  const AssemblyCase& c = GetParam();
  const ToolOutput tools =
      tool("command -v pdftoppm && command -v pdftotext && /usr/bin/python3 -c 'import numpy'");
  ASSERT_EQ(tools.status, 0) << "poppler-utils and python3-numpy are needed (scripts/setup test)\n"
                             << tools.shown();
  ScratchDirectory scratch;
  const std::string pdf = scratch.file("gore.pdf"), svg = scratch.file("gore.svg");
  for (const std::string& file : {pdf, svg}) {
    ProgramRequest request;
    request.input = c.answers;
    request.arguments = {"--printer", "/dev/null", "--template", file};
    request.arguments.insert(request.arguments.end(), c.options.begin(), c.options.end());
    const ProgramOutcome outcome = runBuiltProgram(request);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
  }
  const std::string script = std::string(CANOPEX_SOURCE_DIR) + "/tests/support/assemble_pages.py";
  const ToolOutput out =
      tool("/usr/bin/python3 '" + script + "' " + pdf + " " + svg + " " + scratch.path() + " 2");
  ASSERT_EQ(out.status, 0) << out.shown();
  std::istringstream in(out.standardOutput);
  int pages = 0, blank = -1;
  double right = 0, wrong = 0;
  in >> pages >> right >> wrong >> blank;
  ASSERT_TRUE(in) << out.shown();
  EXPECT_GT(pages, 1);
  EXPECT_EQ(blank, 0) << "pages that hold none of the piece";
  EXPECT_GE(right, 0.99) << "the assembled pages miss the cut line";
  EXPECT_LT(wrong, 0.9) << "a wrong assembly would pass too";
}

// One case each, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateAssembly,
    ::testing::Values(AssemblyCase{"cm80_gores6_a4", "k100\r80\r6\r7.5\r", {"--paper", "a4"}},
                      AssemblyCase{"cm150_gores8_a4", "k100\r150\r8\r5\r", {"--paper", "a4"}},
                      AssemblyCase{"cm80_gores6_letter_vent", "k100\r80\r6\r7.5\r",
                                   {"--paper", "letter", "--vent", "10"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace canopex::native
