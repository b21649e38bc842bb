// The cutting template through the built program, with a pipe as the printer:
// the run unchanged, the outlines measured in each format, pages and scale
// squares as a viewer renders them, and every refusal with nothing left behind.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/folder_files.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/template_run.h"
#include "tests/support/tool_output.h"

namespace canopex::native {
namespace {

using namespace testing_support;

// Four answers, each ended by a carriage return. The second is the diameter in cm and the third
// the number of gores: the measurements below expect pi x 800 mm / 6 = 418.9 mm across the base.
// All four are needed, since a run given just the first three ends with "the report did not
// complete".
const std::string answers80 = "k100\r80\r6\r7.5\r";

// "command -v" exits with 0 when the shell can find the name, so this looks a tool up without
// running it.
bool haveTool(const std::string& name) { return tool("command -v " + name).status == 0; }

// Debian's own interpreter, where python3-ezdxf is installed.
constexpr char python[] = "/usr/bin/python3";

// An extent that starts inside out, so that the first point sets all four sides through min and
// max. With no point at all, width() is -2e300 and each comparison with a real size fails. Top is
// the smallest y and bottom the largest, as y grows downwards in an SVG.
struct Box {
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// The extent of the path whose id is given, from its "M x y L x y ... Z" data.
Box svgPathExtent(const std::string& svg, const std::string& id) {
  Box box;
  // The d attribute must follow the id directly, with one space between. An id written in any
  // other way counts as absent and gives the inside-out box.
  const std::string start = "id=\"" + id + "\" d=\"";
  const std::size_t from = svg.find(start);
  if (from == std::string::npos) return box;
  const std::size_t begin = from + start.size();
  std::string path = svg.substr(begin, svg.find('"', begin) - begin);
  // Blanking the command letters leaves plain pairs of numbers: "M 0 5 L 10 25 Z" becomes 0 5 10
  // 25, a box 10 wide and 20 high. This holds for absolute M, L and Z; another letter, such as a
  // curve's, would stop the reading below at that point.
  for (char& c : path) {
    if (c == 'M' || c == 'L' || c == 'Z') c = ' ';
  }
  std::istringstream data(path);
  for (double x, y; data >> x >> y;) {
    box.left = std::min(box.left, x);
    box.right = std::max(box.right, x);
    box.top = std::min(box.top, y);
    box.bottom = std::max(box.bottom, y);
  }
  return box;
}

// Reads a PNG with the standard library of Python (zlib) and prints: width,
// height, the count of drawn pixels (darker than light grey), the box of all pixels that are not
// white, and the box of the scale square's fill colour (204, 230, 255).
constexpr char pngSurvey[] = R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
pos, chunks = 8, b''
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos+8])
    body = data[pos+8:pos+8+n]
    if kind == b'IHDR': w, h, depth, colour = struct.unpack('>IIBB', body[:10])
    if kind == b'IDAT': chunks += body
    pos += 12 + n
assert depth == 8 and colour in (0, 2, 4, 6), (depth, colour)
step = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
raw, stride = zlib.decompress(chunks), w * step
rows, prev, i = [], bytearray(stride), 0
for y in range(h):
    f, line = raw[i], bytearray(raw[i+1:i+1+stride]); i += 1 + stride
    for x in range(stride):
        a = line[x-step] if x >= step else 0
        b, c = prev[x], (prev[x-step] if x >= step else 0)
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p-a), abs(p-b), abs(p-c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
dark, ink, square = 0, [w, h, -1, -1], [w, h, -1, -1]
def grow(box, x, y):
    box[0] = min(box[0], x); box[1] = min(box[1], y); box[2] = max(box[2], x); box[3] = max(box[3], y)
for y, line in enumerate(rows):
    for x in range(w):
        px = line[x*step:x*step+step]
        r, g, b = (px[0],)*3 if colour in (0, 4) else px[:3]
        if colour in (4, 6) and px[-1] < 128: continue
        if r < 250 or g < 250 or b < 250: grow(ink, x, y)
        if min(r, g, b) < 200: dark += 1
        if abs(r - 204) <= 3 and abs(g - 230) <= 3 and b >= 252: grow(square, x, y)
print(w, h, dark, *ink, *square)
)";

// The numbers that the Python script prints, in its order. The boxes hold pixel indices with both
// ends included, so width() is one less than the count of pixels covered. A colour that was not
// found leaves its box at (width, height, -1, -1).
struct Survey {
  int width = 0, height = 0, dark = 0;
  Box ink, square;
  // Set once all eleven numbers have been read, so that a script that failed is not taken for a
  // blank picture.
  bool read = false;
};

// Writes the script into the given folder, runs it on the picture and parses the one line it
// prints. A failure is reported here, and the caller still gets the Survey as far as it was
// filled.
Survey surveyPng(const std::string& png, const std::string& folder) {
  const std::string script = folder + "/survey.py";
  // The unnamed stream is closed at the end of this statement, so the whole script is on disk
  // before Python opens it.
  std::ofstream(script) << pngSurvey;
  const ToolOutput out = tool(std::string(python) + " " + script + " " + png);
  // Removed straight after use, so the folder keeps just what the test itself put there.
  std::filesystem::remove(script);
  Survey survey;
  std::istringstream in(out.standardOutput);
  in >> survey.width >> survey.height >> survey.dark >> survey.ink.left >> survey.ink.top >>
      survey.ink.right >> survey.ink.bottom >> survey.square.left >> survey.square.top >>
      survey.square.right >> survey.square.bottom;
  survey.read = static_cast<bool>(in);
  // ADD_FAILURE records the failure and goes on. FAIL and the ASSERT macros return without a
  // value, which a function that returns a Survey cannot do.
  if (!survey.read) ADD_FAILURE() << "the survey of " << png << " failed: " << out.shown();
  return survey;
}

// Takes the count from the "Pages:" line of pdfinfo. It returns 0 when there is no such line,
// because the file is missing or is no PDF, so the callers' checks fail instead of an exception
// being thrown.
int pdfPages(const std::string& pdf) {
  const ToolOutput info = tool("pdfinfo '" + pdf + "'");
  std::smatch match;
  if (!std::regex_search(info.standardOutput, match, std::regex("Pages:\\s+(\\d+)"))) return 0;
  return std::stoi(match[1].str());
}

TEST(TemplateRun, LeavesTheRunUnchangedAndAnnouncesTheFile) {
  ScratchDirectory scratch;
  // The reference run without a template. What the printer receives and what goes to standard
  // output must be byte for byte the same in each run below.
  const ProgramOutcome plain = templateRun(answers80, {});
  for (const char* name : {"gore.svg", "gore.pdf", "gore.dxf"}) {
    const std::string file = scratch.file(name);
    // The paper is named so that the PDF does not depend on the paper set on the machine. The
    // option is accepted with the SVG and the DXF too, which have no pages.
    const ProgramOutcome with = templateRun(answers80, {"--template", file, "--paper", "a4"});
    EXPECT_EQ(with.exitCode, 0) << with.standardError;
    EXPECT_EQ(with.printer, plain.printer) << name;
    EXPECT_EQ(with.standardOutput, plain.standardOutput) << name;
    EXPECT_TRUE(std::filesystem::exists(file)) << name;
    // regex_match must cover the whole text, so standard error holds this one line and nothing
    // before or after it. The page counts and sizes are left open here; other tests measure them.
    EXPECT_TRUE(std::regex_match(with.standardError,
                                 std::regex("canopex: template written to " + file +
                                            " \\((PDF, \\d+ pages of A4|SVG, 1 sheet of \\d+ x "
                                            "\\d+ mm|DXF, a drawing of \\d+ x \\d+ mm)\\)\n")))
        << with.standardError;
  }
  EXPECT_EQ(plain.standardError, "");
  // The exact listing also shows that no temporary file was left beside the templates.
  EXPECT_EQ(entriesIn(scratch.path()),
            (std::vector<std::string>{"gore.dxf", "gore.pdf", "gore.svg"}));
}

// Every template asked for is written, each in its own format, with a line
// for each in the order given.
TEST(TemplateRun, WritesThePdfSvgAndDxfOfOneRun) {
  ScratchDirectory scratch;
  const std::string pdf = scratch.file("g.pdf"), svg = scratch.file("g.svg"),
                    dxf = scratch.file("g.dxf");
  const ProgramOutcome outcome = templateRun(
      answers80, {"--template", pdf, "--template", svg, "--template", dxf, "--paper", "a4"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError;
  // The three lines must come in the order of the options: PDF, SVG, DXF. A whole match also rules
  // out an additional warning.
  EXPECT_TRUE(std::regex_match(outcome.standardError,
                               std::regex("canopex: template written to " + pdf +
                                          " \\(PDF, \\d+ pages of A4\\)\n"
                                          "canopex: template written to " + svg +
                                          " \\(SVG, [^)]*\\)\n"
                                          "canopex: template written to " + dxf +
                                          " \\(DXF, [^)]*\\)\n")))
      << outcome.standardError;
  // The first bytes tell the formats apart, so a template written under another's name would be
  // noticed.
  EXPECT_TRUE(contentsOf(pdf).starts_with("%PDF-"));
  EXPECT_TRUE(contentsOf(svg).starts_with("<?xml"));
  EXPECT_NE(contentsOf(dxf).find("SECTION"), std::string::npos);
  EXPECT_EQ(entriesIn(scratch.path()), (std::vector<std::string>{"g.dxf", "g.pdf", "g.svg"}));
}

// Measures the outlines twice: once with the default allowances against the geometry of the gore,
// then with given allowances and a vent.
TEST(TemplateRun, TheSvgMeasuresTheGoreInMillimetres) {
  ScratchDirectory scratch;
  const std::string file = scratch.file("gore.svg");
  ASSERT_EQ(templateRun(answers80, {"--template", file}).exitCode, 0);
  const std::string svg = contentsOf(file);
  for (const char* id : {"cut-line", "sew-line", "centre-line", "marks"}) {
    EXPECT_NE(svg.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
  }
  EXPECT_NE(svg.find("<text"), std::string::npos);
  // The mm unit on the sheet's size is what makes a viewer show it at true scale. The checks below
  // read the path numbers as millimetres.
  EXPECT_TRUE(
      std::regex_search(svg, std::regex("<svg [^>]*width=\"[0-9.]+mm\" height=\"[0-9.]+mm\"")));

  // pi D / N = 418.9 mm across the base, pi D / 4 = 628.3 mm to the apex.
  const Box sewing = svgPathExtent(svg, "sew-line");
  EXPECT_NEAR(sewing.width(), 418.9, 0.5);
  EXPECT_NEAR(sewing.height(), 628.3, 0.5);
  const Box cut = svgPathExtent(svg, "cut-line");
  // No --seam was given, so this fixes the default: 5 mm on each side makes 10 mm over the width.
  EXPECT_NEAR(cut.width(), sewing.width() + 10, 0.05);
  EXPECT_NEAR(cut.bottom, sewing.bottom + 10, 0.05);  // the hem below the base

  // The allowances and the vent as the options give them.
  ASSERT_EQ(templateRun(answers80, {"--template", file, "--seam", "8", "--hem", "3", "--vent", "8"})
                .exitCode,
            0);
  const std::string vented = contentsOf(file);
  // Both outlines come from the second run, which has written over the first file.
  const Box sewn = svgPathExtent(vented, "sew-line"), grown = svgPathExtent(vented, "cut-line");
  // A seam of 8 mm on each side adds 16 mm to the width.
  EXPECT_NEAR(grown.width(), sewn.width() + 16, 0.05);
  EXPECT_NEAR(grown.bottom, sewn.bottom + 3, 0.05);
  EXPECT_NEAR(grown.top, sewn.top - 3, 0.05);  // the hem above the vent's edge
  // The vent's edge at (D / 2) acos(vent / D) = 40 acos(0.1) cm from the base.
  EXPECT_NEAR(sewn.height(), 400 * std::acos(0.1), 0.01);
  EXPECT_NE(vented.find("vent 8 cm"), std::string::npos);
}

// The extent of all the notches: every number pair of the paths in their group.
Box notchesExtent(const std::string& svg) {
  // The group is taken up to the first closing tag, so it must hold no group of its own. Without a
  // notches group the inside-out box comes back and the comparisons fail.
  const std::size_t from = svg.find("<g id=\"notches\"");
  if (from == std::string::npos) return {};
  std::string group = svg.substr(from, svg.find("</g>", from) - from);
  // Left and right are the two sides filled in below. Top and bottom keep their starting values,
  // so height() means nothing for this box.
  Box box;
  // The pattern also matches the tail of an id attribute, such as id="notches". That is harmless,
  // as its text does not begin with a number and so adds nothing to the box.
  const std::regex path("d=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(group.begin(), group.end(), path);
       it != std::sregex_iterator(); ++it) {
    std::string data = (*it)[1].str();
    for (char& c : data) {
      if (c == 'M' || c == 'L' || c == 'Z') c = ' ';
    }
    // Each path is parsed from a stream of its own, so reaching the end of one does not stop the
    // reading of the next.
    std::istringstream numbers(data);
    for (double x, y; numbers >> x >> y;) {
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
    }
  }
  return box;
}

// A felled seam: each edge grown by its own allowance, measured from the
// SVG, and the notches on each edge's own cut line.
TEST(TemplateRun, AFelledSeamGivesEachEdgeItsAllowance) {
  ScratchDirectory scratch;
  const std::string file = scratch.file("gore.svg");
  // Two numbers give the left and the right edge in that order, and one number serves both. Having
  // the larger allowance once on the right and once on the left shows up swapped edges.
  for (const auto& [option, left, right] :
       {std::tuple{"5,10", 5.0, 10.0}, std::tuple{"12,3", 12.0, 3.0}, std::tuple{"6", 6.0, 6.0}}) {
    const ProgramOutcome outcome = templateRun(answers80, {"--template", file, "--seam", option});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
    const std::string svg = contentsOf(file);
    const Box sewn = svgPathExtent(svg, "sew-line"), cut = svgPathExtent(svg, "cut-line");
    // x grows to the right, so the cut line's left side has the smaller x and the subtraction runs
    // the other way round from the right side. With "5,10" the cut line starts 5 mm before the sew
    // line and ends 10 mm after it.
    EXPECT_NEAR(sewn.left - cut.left, left, 0.05) << option;
    EXPECT_NEAR(cut.right - sewn.right, right, 0.05) << option;
    // The hem stays at its default of 10 mm whatever the seams are.
    EXPECT_NEAR(cut.bottom, sewn.bottom + 10, 0.05) << "the hem, " << option;
    const Box notches = notchesExtent(svg);
    // With "5,10", notches that took the other edge's allowance would miss by 5 mm, far more than
    // the 0.1 mm allowed.
    EXPECT_NEAR(notches.left, cut.left, 0.1) << option;
    EXPECT_NEAR(notches.right, cut.right, 0.1) << option;
    // The cast makes "5" of 5.0, as the labels have it; std::to_string of the double would give
    // "5.000000". It suits the whole millimetres used here.
    const auto mm = [](double value) { return std::to_string(static_cast<int>(value)); };
    // With equal edges the texts need not name left and right, so these checks apply to the uneven
    // pairs.
    if (left != right) {
      EXPECT_NE(svg.find(">seam " + mm(left) + " mm<"), std::string::npos) << option;
      EXPECT_NE(svg.find(">seam " + mm(right) + " mm<"), std::string::npos) << option;
      EXPECT_NE(svg.find("Seams " + mm(left) + " mm left, " + mm(right) +
                         " mm right, hem 10 mm"),
                std::string::npos)
          << option;
    }
  }
}

TEST(TemplateRun, TheDxfOpensCleanWithTheSameCutLine) {
  // A missing module fails the test instead of skipping it, so the DXF cannot go unchecked
  // unnoticed.
  if (tool(std::string(python) + " -c 'import ezdxf'").status != 0) {
    FAIL() << "python3-ezdxf is not installed (scripts/setup test installs it)";
  }
  ScratchDirectory scratch;
  const std::string dxf = scratch.file("gore.dxf"), svg = scratch.file("gore.svg");
  // The DXF and the SVG come from two runs with the same answers, so their cut lines must be the
  // same size.
  ASSERT_EQ(templateRun(answers80, {"--template", dxf}).exitCode, 0);
  ASSERT_EQ(templateRun(answers80, {"--template", svg}).exitCode, 0);
  const std::string script = scratch.file("read.py");
  // Prints one line about the document (errors found by the audit, version, units, layer names
  // joined by commas), then one line for each polyline: layer, closed or not, width and height.
  std::ofstream(script) << R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print(len(auditor.errors), doc.dxfversion, doc.header.get('$INSUNITS'),
      ','.join(sorted(layer.dxf.name for layer in doc.layers)))
for line in doc.modelspace().query('POLYLINE'):
    points = list(line.points())
    xs = [p[0] for p in points]; ys = [p[1] for p in points]
    print(line.dxf.layer, int(line.is_closed), max(xs) - min(xs), max(ys) - min(ys))
)";
  const ToolOutput out = tool(std::string(python) + " " + script + " " + dxf);
  ASSERT_EQ(out.status, 0) << out.shown();
  std::istringstream in(out.standardOutput);
  // Starting at -1 keeps empty output from passing as a drawing with no errors.
  int errors = -1, units = -1;
  std::string version, layers;
  in >> errors >> version >> units >> layers;
  EXPECT_EQ(errors, 0) << out.shown();
  // The mark of DXF release 12, where outlines are POLYLINE entities, the kind the script asks
  // for.
  EXPECT_EQ(version, "AC1009");
  EXPECT_EQ(units, 4);  // millimetres
  // The commas around the name and around the list make this a match of whole names, and let the
  // first and last layers match as well.
  for (const char* layer : {",CUT,", ",MARK,", ",SEW,"}) {
    EXPECT_NE(("," + layers + ",").find(layer), std::string::npos) << layers;
  }
  const Box cut = svgPathExtent(contentsOf(svg), "cut-line");
  int cutLines = 0;
  // One round for each polyline; the loop ends when no further layer name can be read.
  for (std::string layer; in >> layer;) {
    int closed = 0;
    double width = 0, height = 0;
    in >> closed >> width >> height;
    // The other numbers of the line are already read, so skipping here leaves the stream at the
    // next polyline.
    if (layer != "CUT") continue;
    ++cutLines;
    EXPECT_EQ(closed, 1);
    // Sizes are compared rather than positions, so the two formats may differ in their origin and
    // in the direction of y.
    EXPECT_NEAR(width, cut.width(), 0.01);
    EXPECT_NEAR(height, cut.height(), 0.01);
  }
  // Without this count, a drawing with no outline on CUT would pass, as the checks in the loop
  // would not run.
  EXPECT_EQ(cutLines, 1);
}

TEST(TemplateRun, ThePdfTilesA4WithAScaleSquareOnEveryPage) {
  ASSERT_TRUE(haveTool("pdfinfo") && haveTool("pdftoppm"))
      << "poppler-utils is needed (scripts/setup test)";
  ScratchDirectory scratch;
  const std::string pdf = scratch.file("gore.pdf");
  ::setenv("PAPERSIZE", "a4", 1);
  // No --paper is given, so A4 has to come from PAPERSIZE, which is set for this run alone.
  const ProgramOutcome outcome = templateRun(answers80, {"--template", pdf});
  ::unsetenv("PAPERSIZE");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
  const int pages = pdfPages(pdf);
  // The cut line is about 429 mm wide and an A4 sheet 210 mm, so one page cannot hold it.
  EXPECT_GT(pages, 1);
  EXPECT_NE(outcome.standardError.find(std::to_string(pages) + " pages of A4"), std::string::npos);
  // With a range of pages, pdfinfo prints a size line for each page instead of one for the
  // document.
  const ToolOutput sizes = tool("pdfinfo -f 1 -l " + std::to_string(pages) + " '" + pdf + "'");
  // 210 mm is 210 / 25.4 x 72 = 595.28 points and 297 mm is 841.89. The last digits are left open
  // to allow for rounding.
  const std::regex a4("size:\\s+595.27\\d* x 841.8\\d* pts \\(A4\\)");
  const std::string& listed = sizes.standardOutput;
  const std::ptrdiff_t a4Pages = std::distance(
      std::sregex_iterator(listed.begin(), listed.end(), a4), std::sregex_iterator());
  EXPECT_EQ(a4Pages, pages) << sizes.shown();

  // Each page rendered at 5 pixels a millimetre: the square's fill, wherever
  // the page has room for it, spans 50 mm less the outline's half width at
  // each side.
  const std::string script = scratch.file("square.py");
  // Splits the PPM into its mark, width, height, highest value and pixels, then prints the width
  // and height in pixels of the area filled with (204, 230, 255). It prints 0 0 when that colour
  // is absent.
  std::ofstream(script) << R"py(
import sys, numpy as np
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
image = np.frombuffer(parts[4][:w * h * 3], dtype=np.uint8).reshape(h, w, 3).astype(int)
fill = (abs(image[:, :, 0] - 204) <= 3) & (abs(image[:, :, 1] - 230) <= 3) & (image[:, :, 2] >= 252)
ys, xs = np.nonzero(fill)
print(xs.max() - xs.min() + 1 if len(xs) else 0, ys.max() - ys.min() + 1 if len(ys) else 0)
)py";
  for (int page = 1; page <= pages; ++page) {
    const std::string image = scratch.file("page");
    // 127 pixels an inch are 127 / 25.4 = 5 pixels a millimetre. With -singlefile the name carries
    // no page number, so the result is known to be "page.ppm".
    const ToolOutput render = tool("pdftoppm -singlefile -r 127 -f " + std::to_string(page) +
                                   " -l " + std::to_string(page) + " '" + pdf + "' '" + image +
                                   "'");
    ASSERT_EQ(render.status, 0) << render.shown();
    const ToolOutput side = tool(std::string(python) + " " + script + " " + image + ".ppm");
    // Removed before the result is checked, so that a later page cannot be measured on this page's
    // picture.
    std::filesystem::remove(image + ".ppm");
    ASSERT_EQ(side.status, 0) << side.shown();
    std::istringstream in(side.standardOutput);
    double width = 0, height = 0;
    in >> width >> height;
    // 50 mm are 250 pixels, and the tolerance of 0.5 mm is 2.5 pixels. A page without the square
    // measures 0 and fails, so each page has to carry one.
    EXPECT_NEAR(width / 5, 50, 0.5) << "page " << page << ": " << side.shown();
    EXPECT_NEAR(height / 5, 50, 0.5) << "page " << page;
  }
}

// In inches: a 2-inch square beside the 50 mm one on every page, measured on
// the rendered page; the labels in inches; the DXF in inches, the same cut
// line as the SVG's millimetres.
TEST(TemplateRun, InchesGiveAPdfWithATwoInchSquareAndAnInchDxf) {
  ASSERT_TRUE(haveTool("pdftoppm")) << "poppler-utils is needed (scripts/setup test)";
  ScratchDirectory scratch;
  const std::string pdf = scratch.file("gore.pdf"), svg = scratch.file("gore.svg"),
                    dxf = scratch.file("gore.dxf");
  // One run writes all three formats, with a diameter of 150 cm and 8 gores. The vent of 4 is in
  // inches, as the text checked below states.
  const ProgramOutcome outcome =
      templateRun("k100\r150\r8\r5\r", {"--template", pdf, "--template", svg, "--template", dxf,
                                          "--paper", "letter", "--units", "in", "--vent", "4"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
  const std::string script = scratch.file("squares.py");
  // Prints width and height of the blue fill and then of the yellow one, (255, 237, 179). The two
  // colours are how the 50 mm square and the 2-inch square are told apart.
  std::ofstream(script) << R"py(
import sys, numpy as np
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
image = np.frombuffer(parts[4][:w * h * 3], dtype=np.uint8).reshape(h, w, 3).astype(int)
def side(fill):
    ys, xs = np.nonzero(fill)
    return (xs.max() - xs.min() + 1, ys.max() - ys.min() + 1) if len(xs) else (0, 0)
blue = (abs(image[:, :, 0] - 204) <= 3) & (abs(image[:, :, 1] - 230) <= 3) & (image[:, :, 2] >= 252)
yellow = (image[:, :, 0] >= 252) & (abs(image[:, :, 1] - 237) <= 3) & (abs(image[:, :, 2] - 179) <= 3)
print(*side(blue), *side(yellow))
)py";
  const int pages = pdfPages(pdf);
  // At least three pages, so that the first, the second and the last below are different pages.
  ASSERT_GT(pages, 2);
  for (const int page : {1, 2, pages}) {
    const std::string image = scratch.file("page");
    ASSERT_EQ(tool("pdftoppm -singlefile -r 127 -f " + std::to_string(page) + " -l " +
                   std::to_string(page) + " '" + pdf + "' '" + image + "'")
                  .status,
              0);
    const ToolOutput sides = tool(std::string(python) + " " + script + " " + image + ".ppm");
    std::filesystem::remove(image + ".ppm");
    std::istringstream in(sides.standardOutput);
    double blueW = 0, blueH = 0, inchW = 0, inchH = 0;
    in >> blueW >> blueH >> inchW >> inchH;
    // 5 pixels a millimetre; each fill stops at its outline's half width.
    EXPECT_NEAR(blueW / 5, 50, 0.5) << "page " << page << ": " << sides.shown();
    EXPECT_NEAR(blueH / 5, 50, 0.5) << "page " << page;
    // 2 inches are 50.8 mm, or 254 pixels against the blue square's 250. The tolerance of 0.5 mm
    // is smaller than the 0.8 mm between the two sizes, so a square drawn in the other's size
    // fails.
    EXPECT_NEAR(inchW / 5, 50.8, 0.5) << "page " << page << ": " << sides.shown();
    EXPECT_NEAR(inchH / 5, 50.8, 0.5) << "page " << page;
  }
  const std::string sheet = contentsOf(svg);
  // The angle brackets tie a label to the whole text of its element. Neither --seam nor --hem was
  // given, so 1/4 in and 3/8 in are the defaults in inches, where the metric runs have 5 mm and 10
  // mm.
  for (const char* label : {">x 1 15/16 in<", ">seam 1/4 in<", ">hem 3/8 in<", ">fold<",
                            "Seam 1/4 in, hem 3/8 in, vent 4 in"}) {
    EXPECT_NE(sheet.find(label), std::string::npos) << label;
  }
  // The final "-" sends the text to standard output. The length of fabric stands on the last page,
  // after those of the pattern.
  const std::string last = tool("pdftotext -f " + std::to_string(pages) + " -l " +
                                std::to_string(pages) + " '" + pdf + "' -")
                               .standardOutput;
  // The fraction is optional: both "3 yd" and "3 1/4 yd" match.
  EXPECT_TRUE(std::regex_search(last, std::regex("fabric: \\d+( \\d/\\d)? yd of 60 in wide")))
      << last;

  // The DXF states inches and is drawn in them.
  const std::string drawing = contentsOf(dxf);
  // In a DXF header, 1 stands for inches and 4 for millimetres.
  EXPECT_NE(drawing.find("$INSUNITS\n70\n1\n"), std::string::npos);
  const Box cut = svgPathExtent(sheet, "cut-line");
  std::istringstream lines(drawing);
  double widest = 0;
  bool onCut = false;
  // A DXF file is a run of line pairs, a group code and then its value, so two lines are read at a
  // time. Reading one line more or less would take values for codes from there on.
  for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
    // Group codes may be padded with spaces on the left, which would defeat the comparisons below.
    code.erase(0, code.find_first_not_of(' '));
    // Code 8 names the layer of the current entity and code 10 is an x coordinate. The flag holds
    // until the next code 8, so the points that follow count for that layer.
    if (code == "8") onCut = value == "CUT";
    if (onCut && code == "10") widest = std::max(widest, std::stod(value));
  }
  // The largest x stands for the width here, which requires the cut line to begin at x = 0 in the
  // drawing. Times 25.4 it is in millimetres, as the SVG is.
  EXPECT_NEAR(widest * 25.4, cut.width(), 0.05);
}

// Without --paper the system's paper, as libpaper reads PAPERSIZE; a name it
// does not know stops the program before the run.
TEST(TemplateRun, ThePaperComesFromTheSystem) {
  ScratchDirectory scratch;
  const std::string pdf = scratch.file("gore.pdf");
  ::setenv("PAPERSIZE", "letter", 1);
  const ProgramOutcome letter = templateRun(answers80, {"--template", pdf});
  ::setenv("PAPERSIZE", "tabloid-ish", 1);
  // Uses a file name of its own, so that anything written by the refused run would show up in the
  // listing at the end.
  const ProgramOutcome unknown = templateRun(answers80, {"--template", scratch.file("other.pdf")});
  // The same unknown paper name does not matter to an SVG, so the paper must be looked up just
  // when a PDF is asked for.
  const ProgramOutcome svg = templateRun(answers80, {"--template", scratch.file("gore.svg")});
  ::unsetenv("PAPERSIZE");
  EXPECT_EQ(letter.exitCode, 0);
  EXPECT_TRUE(std::regex_search(letter.standardError, std::regex("\\d+ pages of Letter\\)\n$")))
      << letter.standardError;
  // Exit code 2 together with the empty standard output shows that the program stopped before the
  // run began.
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.standardError,
            "canopex: the system's paper size 'tabloid-ish' is not known; name one with --paper\n");
  EXPECT_EQ(unknown.standardOutput, "");
  EXPECT_EQ(svg.exitCode, 0) << "an SVG has no pages: " << svg.standardError;
  EXPECT_EQ(entriesIn(scratch.path()), (std::vector<std::string>{"gore.pdf", "gore.svg"}));
}

// A paper that holds the whole gore gives one page of the pattern, and the
// layout on the fabric after it.
TEST(TemplateRun, ThePdfOnA0IsOnePage) {
  ASSERT_TRUE(haveTool("pdfinfo")) << "poppler-utils is needed (scripts/setup test)";
  ScratchDirectory scratch;
  const std::string pdf = scratch.file("gore.pdf");
  // A0 is 841 x 1189 mm, and the cut line is about 429 mm wide and under 700 mm high, so it fits
  // with room for the margins.
  const ProgramOutcome outcome = templateRun(answers80, {"--template", pdf, "--paper", "a0"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
  EXPECT_EQ(pdfPages(pdf), 2);
  EXPECT_NE(outcome.standardError.find("2 pages of A0"), std::string::npos) << outcome.standardError;
  const std::string first =
      tool("pdftotext -f 1 -l 1 '" + pdf + "' -").standardOutput;
  EXPECT_NE(first.find("Page 1 of 2: row 1, column 1"), std::string::npos) << first;
  const std::string last = tool("pdftotext -f 2 -l 2 '" + pdf + "' -").standardOutput;
  EXPECT_NE(last.find("fabric: "), std::string::npos) << last;
}

// What a user sees: the first page and the SVG rendered by real viewers are
// not blank, and the drawing stays clear of the paper's edges.
TEST(TemplateRun, RendersInsideThePage) {
  // Missing viewers fail the test rather than skip it.
  if (!haveTool("pdftoppm") || !haveTool("rsvg-convert")) {
    FAIL() << "poppler-utils or librsvg2-bin is not installed (scripts/setup test installs them)";
  }
  ScratchDirectory scratch;
  const std::string pdf = scratch.file("gore.pdf"), svg = scratch.file("gore.svg");
  ASSERT_EQ(templateRun(answers80, {"--template", pdf, "--paper", "a4"}).exitCode, 0);
  ASSERT_EQ(templateRun(answers80, {"--template", svg}).exitCode, 0);

  // 1 pixel a millimetre: the 10 mm margin is white.
  ASSERT_EQ(tool("pdftoppm -png -singlefile -r 25.4 -f 1 -l 1 '" + pdf + "' '" +
                 scratch.file("page") + "'")
                .status,
            0);
  // The name follows from -png and -singlefile, which add just the extension.
  const Survey page = surveyPng(scratch.file("page.png"), scratch.path());
  EXPECT_NEAR(page.width, 210, 1);
  EXPECT_NEAR(page.height, 297, 1);
  // Enough dark pixels to show that something was drawn; the figure is a floor, not a measurement.
  EXPECT_GT(page.dark, 200);
  // One pixel less than the 10 mm margin, so that a smoothed edge does not fail the test. On the
  // far sides the limits are 210 - 9 = 201 and 297 - 9 = 288.
  EXPECT_GE(page.ink.left, 9);
  EXPECT_GE(page.ink.top, 9);
  EXPECT_LE(page.ink.right, 210 - 9);
  EXPECT_LE(page.ink.bottom, 297 - 9);

  // At 25.4 pixels an inch the sheet is drawn at 1 pixel a millimetre too. An SVG has no paper of
  // its own, so white is laid beneath it.
  ASSERT_EQ(tool("rsvg-convert --background-color=white -d 25.4 -p 25.4 -o '" +
                 scratch.file("sheet.png") + "' '" + svg + "'")
                .status,
            0);
  const Survey sheet = surveyPng(scratch.file("sheet.png"), scratch.path());
  const Box cut = svgPathExtent(contentsOf(svg), "cut-line");
  EXPECT_NEAR(sheet.width, cut.width() + 20, 2);  // the cut line and a 10 mm border
  EXPECT_GT(sheet.dark, 1000);
  EXPECT_GE(sheet.ink.left, 8);
  EXPECT_GE(sheet.ink.top, 8);
  // The limit follows the width as rendered, because the sheet's size depends on the gore and is
  // not a fixed paper.
  EXPECT_LE(sheet.ink.right, sheet.width - 9);
  EXPECT_LE(sheet.ink.bottom, sheet.height - 9);
}

// One command line that must be refused, with the beginning of its message and its exit code.
struct Refusal {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  // Split at white space without regard to quotes, so no single argument can contain a space.
  const char* arguments;  // separated by spaces; @ stands for the scratch folder
  // Compared as a beginning. A message that ends in a newline fixes the whole line; one without
  // leaves the rest of the line open.
  std::string message;    // after "canopex: "
  int exitCode;
  // Entries that leave this out give complete answers, so that the refusal is due to the arguments
  // and not to the input.
  std::string input = answers80;
};

// GoogleTest finds this by the type's namespace and shows the name in its output; otherwise it
// would print the bytes of the structure.
void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class TemplateRefusals : public ::testing::TestWithParam<Refusal> {};

// Each refusal says why in one line, and leaves no file: neither the template
// nor a temporary one.
TEST_P(TemplateRefusals, SayWhyAndLeaveNothing) {
  const Refusal& c = GetParam();
  ScratchDirectory scratch;
  std::vector<std::string> arguments;
  std::istringstream words(c.arguments);
  for (std::string argument; words >> argument;) {
    // The scratch folder differs from run to run, so the table holds @ and the path is put in
    // here, and in the expected message below.
    arguments.push_back(std::regex_replace(argument, std::regex("@"), scratch.path()));
  }
  const ProgramOutcome outcome = templateRun(c.input, arguments);
  EXPECT_EQ(outcome.exitCode, c.exitCode);
  const std::string expected =
      "canopex: " + std::regex_replace(c.message, std::regex("@"), scratch.path());
  EXPECT_TRUE(outcome.standardError.starts_with(expected)) << outcome.standardError;
  // After exit code 2 neither standard output nor the printer may have received anything. After 1
  // the run did take place, and standard error holds the reason as its single line.
  if (c.exitCode == 2) {
    EXPECT_EQ(outcome.standardOutput, "") << "the run started";
    EXPECT_EQ(outcome.printer, "");
  } else {
    EXPECT_EQ(std::count(outcome.standardError.begin(), outcome.standardError.end(), '\n'), 1);
  }
  // For a missing folder this also shows that the program did not create it.
  EXPECT_EQ(entriesIn(scratch.path()), std::vector<std::string>{});
}

// Usage errors stop the program before the run (2); the rest come after a run
// that leaves no template to draw or nowhere to write it (1).
INSTANTIATE_TEST_SUITE_P(
    Errors, TemplateRefusals,
    ::testing::Values(
        Refusal{"unknown_extension", "--template @/gore.png",
                "option '--template' needs a FILE ending in .pdf, .svg or .dxf", 2},
        Refusal{"negative_seam", "--template @/gore.svg --seam -1",
                "option '--seam' needs a length in mm", 2},
        Refusal{"word_for_hem", "--template @/gore.svg --hem wide",
                "option '--hem' needs a length in mm", 2},
        Refusal{"negative_vent", "--template @/gore.svg --vent -3",
                "option '--vent' needs a length in cm", 2},
        Refusal{"bad_overlap", "--template @/gore.pdf --overlap x",
                "option '--overlap' needs a length in mm", 2},
        Refusal{"unknown_paper", "--template @/gore.pdf --paper b7",
                "option '--paper' needs a4, letter", 2},
        Refusal{"paper_too_small", "--template @/gore.pdf --paper 100x150",
                "the paper 100x150 mm is too small for the template with a margin of 10 mm", 2},
        Refusal{"vent_as_wide", "--template @/gore.svg --vent 80",
                "no template written to @/gore.svg: the vent is as wide as the canopy or wider\n",
                1},
        Refusal{"vent_wider", "--template @/gore.dxf --vent 100",
                "no template written to @/gore.dxf: the vent is as wide as the canopy or wider\n",
                1},
        Refusal{"input_ends", "--template @/gore.svg",
                "no template written to @/gore.svg: the report did not complete\n", 1,
                "k100\r80\r6\r"},
        Refusal{"fatal_error", "--template @/gore.pdf --paper a4",
                "no template written to @/gore.pdf: the report did not complete\n", 1,
                "k100\r80\r0\r5\r\r"},
        Refusal{"canopy_of_a_kilometre", "--template @/gore.svg",
                "no template written to @/gore.svg: the gore has too many points to draw", 1,
                "k100\r100000\r8\r50\r"},
        Refusal{"no_diameter", "--template @/gore.svg",
                "no template written to @/gore.svg: the diameter gives no gore to draw\n", 1,
                "k100\r0\r6\r5\r"},
        Refusal{"missing_folder", "--template @/missing/gore.svg",
                "no template written to @/missing/gore.svg: No such file or directory\n", 1},
        Refusal{"given_twice", "--template @/gore.dxf --template @/./gore.dxf",
                "--template @/gore.dxf and --template @/./gore.dxf name the same file\n", 2}),
    [](const auto& param) { return std::string(param.param.name); });

// An allowance that the gore cannot take is refused as a usage error after
// the run, with the figures, and no file is written; one that merely looks
// odd is written with a warning.
TEST(TemplateRun, RefusesAnAllowanceTheGoreCannotTake) {
  const std::string answers30 = "k100\r30\r12\r5\r";  // gores 78.5 mm wide
  struct Case {
    std::vector<std::string> options;
    std::string message;
  };
  // The last case has no --hem, so the default of 10 mm applies. A vent of 2 cm leaves pi x 20 /
  // 12 = 5.2 mm of each gore at its edge, which is less than that hem.
  const Case cases[] = {
      {{"--seam", "100"},
       "the seam allowance of 100 mm is wider than the gore at its widest (78.5 mm)"},
      {{"--hem", "80"}, "the hem allowance of 80 mm is wider than the gore at its widest (78.5 mm)"},
      {{"--vent", "2"},
       "the hem allowance of 10 mm is wider than the gore at the vent's edge (5.2 mm), where it "
       "is folded back"},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    const std::string svg = scratch.file("g.svg"), dxf = scratch.file("g.dxf");
    // Two templates are asked for, so the reason has to be given once for each file, in the order
    // of the options.
    std::vector<std::string> arguments = {"--template", svg, "--template", dxf};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProgramOutcome outcome = templateRun(answers30, arguments);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.standardError;
    // Compared in full, so no warning or usage text may come with the refusals.
    EXPECT_EQ(outcome.standardError, "canopex: no template written to " + svg + ": " + c.message +
                                         "\ncanopex: no template written to " + dxf + ": " +
                                         c.message + "\n");
    EXPECT_EQ(entriesIn(scratch.path()), std::vector<std::string>{});
  }
  ScratchDirectory scratch;
  const std::string svg = scratch.file("g.svg"), dxf = scratch.file("g.dxf");
  // 20 mm is just over a quarter of 78.5 mm (19.6) but well below the full width, so it calls for
  // the warning and not the refusal.
  const ProgramOutcome odd =
      templateRun(answers30, {"--template", svg, "--template", dxf, "--seam", "20"});
  EXPECT_EQ(odd.exitCode, 0) << odd.standardError;
  EXPECT_TRUE(odd.standardError.starts_with(
      "canopex: warning: the seam allowance of 20 mm is over a quarter of the gore's width at "
      "its widest (78.5 mm)\ncanopex: template written to " + svg))
      << odd.standardError;
  // One warning and two lines that announce the files. A warning repeated for each template would
  // make four.
  EXPECT_EQ(std::count(odd.standardError.begin(), odd.standardError.end(), '\n'), 3)
      << "the warning once";
  EXPECT_EQ(entriesIn(scratch.path()), (std::vector<std::string>{"g.dxf", "g.svg"}));
}

TEST(TemplateRun, AnEarlierTemplateStaysWhenNoneIsWritten) {
  ScratchDirectory scratch;
  const std::string file = scratch.file("gore.svg");
  std::ofstream(file) << "the earlier template";
  // A vent of 90 cm on a canopy of 80 cm leaves nothing to draw, so the run ends without a
  // template.
  const ProgramOutcome outcome = templateRun(answers80, {"--template", file, "--vent", "90"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(contentsOf(file), "the earlier template");
  // The same file is then replaced by a valid run, which shows that it was kept because of the
  // refusal and not because it existed.
  ASSERT_EQ(templateRun(answers80, {"--template", file}).exitCode, 0);
  EXPECT_TRUE(contentsOf(file).starts_with("<?xml"));
  EXPECT_EQ(entriesIn(scratch.path()), std::vector<std::string>{"gore.svg"});
}

// Only a regular file is written: a named pipe, a device (through a link) or
// a folder is refused after the run and left as it was.
TEST(TemplateRun, WritesOnlyARegularFile) {
  ScratchDirectory scratch;
  // Nothing reads from this pipe, so a plain open for writing would block. The refusal has to come
  // from the type of the file.
  ASSERT_EQ(::mkfifo(scratch.file("pipe.svg").c_str(), 0644), 0);
  // A device of the test's own where it may make one (root), so that a faulty
  // writer would replace nothing of the system's; else /dev/null, which the
  // test cannot replace.
  if (::geteuid() == 0) {
    // On Linux, character device 1, 3 is the null device, so anything written to it disappears.
    ASSERT_EQ(::mknod(scratch.file("device").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    // The relative target is resolved from the link's own folder. The link carries the .dxf
    // ending, so that the name is accepted as a template.
    std::filesystem::create_symlink("device", scratch.file("device.dxf"));
  } else {
    std::filesystem::create_symlink("/dev/null", scratch.file("device.dxf"));
  }
  std::filesystem::create_directory(scratch.file("folder.svg"));
  // Taken from the folder and not written out, since the root branch leaves one entry more
  // ("device") than the other.
  const std::vector<std::string> before = entriesIn(scratch.path());
  for (const auto& [name, reason] : {std::pair{"pipe.svg", "Is a named pipe"},
                                     std::pair{"device.dxf", "Is a device"},
                                     std::pair{"folder.svg", "Is a directory"}}) {
    const std::string file = scratch.file(name);
    const ProgramOutcome outcome = templateRun(answers80, {"--template", file});
    EXPECT_EQ(outcome.exitCode, 1) << name;
    EXPECT_EQ(outcome.standardError, "canopex: no template written to " + file + ": " + reason + "\n");
    // The refusal comes after the run, so the printed report must not be lost with the template.
    EXPECT_FALSE(outcome.printer.empty()) << "the report is printed as ever";
  }
  EXPECT_TRUE(std::filesystem::is_fifo(scratch.file("pipe.svg")));
  // This follows the link, so it fails if the link was replaced by a regular file or no longer
  // leads to a device.
  EXPECT_TRUE(std::filesystem::is_character_file(scratch.file("device.dxf")));
  EXPECT_EQ(entriesIn(scratch.path()), before);
}

// The printer's file, by its name or another (a link to it, a path through
// ".."), is no template: a usage error before the run, with the reports kept.
TEST(TemplateRun, RefusesTheFileOfThePrinterByAnyName) {
  ScratchDirectory scratch;
  // The printer's file ends in .svg so that it passes the check of the extension, and the refusal
  // comes from the comparison of the files.
  const std::string log = scratch.file("log.svg");
  std::ofstream(log) << "earlier reports\r\n";
  std::filesystem::create_symlink("log.svg", scratch.file("link.svg"));
  // "sub/../log.svg" leads to the log only if the folder sub exists.
  std::filesystem::create_directory(scratch.file("sub"));
  for (const std::string& other :
       {log, scratch.file("link.svg"), scratch.file("sub/../log.svg")}) {
    // The request is put together here because the printer has to be a named file in this test.
    ProgramRequest request;
    request.input = answers80;
    request.arguments = {"--printer", log, "--template", other};
    const ProgramOutcome outcome = runBuiltProgram(request);
    EXPECT_EQ(outcome.exitCode, 2) << other;
    EXPECT_TRUE(outcome.standardError.starts_with("canopex: --printer " + log + " and --template " +
                                                  other + " name the same file\n"))
        << outcome.standardError;
    EXPECT_EQ(outcome.standardOutput, "");
  }
  // Checked after all three runs: the log was neither emptied nor added to.
  EXPECT_EQ(contentsOf(log), "earlier reports\r\n");
}

}  // namespace
}  // namespace canopex::native
