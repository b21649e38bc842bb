// The template as a maker uses it, through the built program: whole gores
// only, the pages' marks, labels and identity, no blank page, notches, the
// drawing's origin for cutters, the layout on the fabric, the title's numbers,
// the options' bounds, and every ending that writes no template leaving
// nothing behind.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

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
#include <vector>

#include "tests/support/folder_files.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/template_run.h"
#include "tests/support/tool_output.h"

namespace canopex::native {
namespace {

using namespace testing_support;

const std::string answers80 = "k100\r80\r6\r7.5\r";
constexpr char python[] = "/usr/bin/python3";

int pdfPages(const std::string& pdf) {
  const ToolOutput info = tool("pdfinfo '" + pdf + "'");
  std::smatch match;
  if (!std::regex_search(info.standardOutput, match, std::regex("Pages:\\s+(\\d+)"))) return 0;
  return std::stoi(match[1].str());
}

std::string pageText(const std::string& pdf, int page) {
  return tool("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
              " '" + pdf + "' -")
      .standardOutput;
}

void requireTools() {
  ASSERT_EQ(tool("command -v pdftoppm && command -v pdftotext && command -v rsvg-convert && " +
                 std::string(python) + " -c 'import ezdxf, numpy'")
                .status,
            0)
      << "poppler-utils, librsvg2-bin, python3-ezdxf and python3-numpy are needed "
         "(scripts/setup test)";
}

struct Refusal {
  const char* name;
  std::string input;
  std::vector<std::string> arguments;  // @ stands for the scratch folder
  std::string message;                 // the whole of standard error after "canopex: "
  int exitCode;
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class MakerRefusals : public ::testing::TestWithParam<Refusal> {};

// Each says why in one line and leaves no file; a usage error before the run.
TEST_P(MakerRefusals, SayWhyAndLeaveNothing) {
  const Refusal& c = GetParam();
  ScratchDirectory scratch;
  std::vector<std::string> arguments;
  for (const auto& argument : c.arguments) {
    arguments.push_back(std::regex_replace(argument, std::regex("@"), scratch.path()));
  }
  const ProgramOutcome outcome = templateRun(c.input, arguments);
  EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.standardError;
  const std::string said =
      "canopex: " + std::regex_replace(c.message, std::regex("@"), scratch.path()) + "\n";
  if (c.exitCode == 2) {
    // A usage error: the usage follows.
    EXPECT_TRUE(outcome.standardError.starts_with(said)) << outcome.standardError;
    EXPECT_EQ(outcome.standardOutput, "") << "the run started";
  } else {
    EXPECT_EQ(outcome.standardError, said);
  }
  EXPECT_EQ(entriesIn(scratch.path()), std::vector<std::string>{});
}

const std::string wholeGores =
    ": a canopy is sewn from a whole number of gores (1 to 10000)";

INSTANTIATE_TEST_SUITE_P(
    Maker, MakerRefusals,
    ::testing::Values(
        Refusal{"decimal_gores", "k100\r80\r6.5\r7.5\r", {"--template", "@/g.svg"},
                "no template written to @/g.svg: the number of gores is 6.5" + wholeGores, 1},
        Refusal{"gores_a_little_short", "k100\r80\r6.4\r7.5\r", {"--template", "@/g.pdf"},
                "no template written to @/g.pdf: the number of gores is 6.4" + wholeGores, 1},
        // Once a page count that overflowed, and a crash in Clipper.
        Refusal{"gores_1e_minus_9", "k100\r80\r1e-9\r7.5\r\r", {"--template", "@/g.pdf"},
                "no template written to @/g.pdf: the number of gores is 1e-09" + wholeGores, 1},
        Refusal{"gores_1e_minus_30", "k100\r80\r1e-30\r7.5\r\r", {"--template", "@/g.dxf"},
                "no template written to @/g.dxf: the number of gores is 1e-30" + wholeGores, 1},
        Refusal{"too_many_pages", "k100\r1500\r3\r50\r", {"--template", "@/g.pdf", "--paper", "a4"},
                "no template written to @/g.pdf: the template would take 3894 pages of A4 (at "
                "most 2000)",
                1},
        Refusal{"seam_without_template", answers80, {"--seam", "8"},
                "option '--seam' is for the template: give --template FILE too", 2},
        Refusal{"fabric_without_template", answers80, {"--fabric-width=140"},
                "option '--fabric-width' is for the template: give --template FILE too", 2},
        Refusal{"layout_without_template", answers80, {"--layout"},
                "option '--layout' is for the template: give --template FILE too", 2},
        Refusal{"overlap_too_narrow", answers80, {"--template", "@/g.pdf", "--overlap", "4"},
                "option '--overlap' needs a length in mm from 5 to 100, not '4'", 2},
        Refusal{"overlap_too_wide", answers80,
                {"--template", "@/g.pdf", "--paper", "a4", "--overlap", "70"},
                "the overlap of 70 mm is more than a third of the printable page's shorter side "
                "(190 mm on A4)",
                2},
        Refusal{"margin_too_wide", answers80,
                {"--template", "@/g.pdf", "--paper", "a4", "--margin", "80"},
                "the margin of 80 mm is more than a third of the paper's shorter side (210 mm on "
                "A4)",
                2},
        Refusal{"paper_beyond_readers", answers80,
                {"--template", "@/g.pdf", "--paper", "100000x100000"},
                "the paper 100000x100000 mm is larger than a PDF page can be (at most 5080 mm a "
                "side, as most readers open)",
                2}),
    [](const auto& param) { return std::string(param.param.name); });

// A file size limit makes the write fail as an ordinary error: the program
// ignores SIGXFSZ, says why, and leaves neither the file nor a temporary one.
TEST(TemplateEndings, AFileSizeLimitIsAWriteError) {
  ScratchDirectory scratch;
  const std::string pdf = scratch.file("g.pdf");
  const ToolOutput out = tool("printf 'k100\\r80\\r6\\r7.5\\r' | (ulimit -f 8; exec " +
                              programShellCommand() + " --printer /dev/null --template " + pdf +
                              " --paper a4 >/dev/null)");
  EXPECT_EQ(out.status, 1) << out.shown();
  EXPECT_EQ(out.standardOutput, "");
  EXPECT_EQ(out.standardError, "canopex: no template written to " + pdf + ": File too large\n");
  EXPECT_EQ(entriesIn(scratch.path()), std::vector<std::string>{});
}

// The PDF's pages: none blank, each saying what it belongs to, the layout on
// the fabric last, the method on every page that joins another.
TEST(TemplatePages, EverySayWhatTheyBelongToAndNoneIsBlank) {
  requireTools();
  ScratchDirectory scratch;
  const std::string pdf = scratch.file("g.pdf");
  const ProgramOutcome outcome =
      templateRun("k100\r150\r8\r5\r", {"--template", pdf, "--paper", "a4"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
  const int pages = pdfPages(pdf);
  // 21 windows of A4, of which the cut piece misses some; then the layout.
  EXPECT_LT(pages, 21);
  EXPECT_NE(outcome.standardError.find(std::to_string(pages) + " pages of A4"), std::string::npos);
  const std::regex identity("Canopy 150 cm, 8 gores");
  const std::regex seams("seam 5 mm, hem 10 mm, no vent");
  for (int page = 1; page <= pages; ++page) {
    const std::string text = pageText(pdf, page);
    EXPECT_TRUE(std::regex_search(text, std::regex("Page " + std::to_string(page) + " of " +
                                                   std::to_string(pages))))
        << "page " << page << ":\n" << text;
    EXPECT_TRUE(std::regex_search(text, identity)) << "page " << page;
    EXPECT_TRUE(std::regex_search(text, seams)) << "page " << page;
    for (const char* legend : {"cut line", "sewing line", "centre line", "grain"}) {
      EXPECT_NE(text.find(legend), std::string::npos) << legend << " on page " << page;
    }
    if (page < pages) {
      EXPECT_TRUE(std::regex_search(text, std::regex("row \\d+, column \\d+"))) << page;
      EXPECT_NE(text.find("trim"), std::string::npos) << "the method on page " << page;
    }
  }
  const std::string last = pageText(pdf, pages);
  EXPECT_TRUE(std::regex_search(last, std::regex("fabric: \\d+\\.\\d\\d m of 150 cm wide"))) << last;
  EXPECT_NE(last.find("Area bound"), std::string::npos) << last;
  const std::string first = pageText(pdf, 1);
  EXPECT_NE(first.find("Shroud lines: cut 8, each"), std::string::npos) << first;
  EXPECT_NE(first.find("Cut 8"), std::string::npos) << first;
  EXPECT_NE(first.find("(the inflated canopy's; laid flat 235.6 cm across)"), std::string::npos)
      << first;
}

// No text on a page is cut by the edge of the drawing area or by the edge of a
// strip the page shares: each word's box, as the PDF places it, lies wholly
// inside the area and wholly on one side of each edge of the strips that the
// rendered page shows.
TEST(TemplatePages, NoMarkOrLabelIsClipped) {
  requireTools();
  for (const std::string paper : {"a4", "letter"}) {
    ScratchDirectory scratch;
    const std::string pdf = scratch.file("g.pdf");
    ASSERT_EQ(templateRun("k100\r150\r8\r5\r", {"--template", pdf, "--paper", paper}).exitCode, 0);
    const std::string script = scratch.file("words.py");
    std::ofstream(script) << R"py(
import sys, re, subprocess, numpy as np
pdf, margin = sys.argv[1], float(sys.argv[2])
mm = 72 / 25.4

# The strips of each page, from its pixels at 4 a millimetre: the edges of the
# runs of the strips' neutral grey.
def strips(page):
    subprocess.run(['pdftoppm', '-r', '101.6', '-f', str(page), '-l', str(page), '-singlefile',
                    pdf, sys.argv[3] + '/strip'], check=True)
    data = open(sys.argv[3] + '/strip.ppm', 'rb').read()
    parts = data.split(maxsplit=4)
    w, h = int(parts[1]), int(parts[2])
    c = np.frombuffer(parts[4][:w * h * 3], dtype=np.uint8).reshape(h, w, 3).astype(int)
    grey = ((c.max(axis=2) - c.min(axis=2)) <= 3) & (c.min(axis=2) >= 222) & (c.min(axis=2) <= 236)
    edges = []
    for axis in (0, 1):
        on = grey.mean(axis=axis) > 0.25
        runs = np.flatnonzero(np.diff(np.concatenate([[0], on.astype(int), [0]]))).reshape(-1, 2)
        # Strips are 5 mm or more; a thinner run is a line's grey edge.
        edges.append([r / 4 for run in runs if run[1] - run[0] >= 8 for r in run])
    return edges  # x edges, y edges in mm

html = subprocess.run(['pdftotext', '-bbox', pdf, '-'], capture_output=True, text=True).stdout
bad, words, marks = 0, 0, 0
for number, page in enumerate(re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', html, re.S), 1):
    w, h, body = float(page.group(1)) / mm, float(page.group(2)) / mm, page.group(3)
    edges_x, edges_y = strips(number)
    for m in re.finditer(r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<', body):
        x0, y0, x1, y1 = (float(v) / mm for v in m.groups()[:4])
        # The face's box reaches a little above its capitals and below its base line.
        y0, y1 = y0 + 0.3, y1 - 0.3
        words += 1
        if re.match(r'\d+\|\d+', m.group(5)): marks += 1
        cut = x0 < margin - 0.2 or y0 < margin - 0.2 or x1 > w - margin + 0.2 or y1 > h - margin + 0.2
        cut = cut or any(x0 < e - 0.3 and x1 > e + 0.3 for e in edges_x)
        cut = cut or any(y0 < e - 0.3 and y1 > e + 0.3 for e in edges_y)
        if cut:
            bad += 1
            print('cut on page', number, ':', m.group(5), round(x0, 1), round(y0, 1), round(x1, 1), round(y1, 1),
                  edges_x, edges_y, file=sys.stderr)
print(words, marks, bad)
)py";
    const ToolOutput out =
        tool(std::string(python) + " " + script + " " + pdf + " 10 " + scratch.path());
    ASSERT_EQ(out.status, 0) << out.shown();
    std::istringstream in(out.standardOutput);
    int words = 0, marks = 0, bad = -1;
    in >> words >> marks >> bad;
    EXPECT_GT(words, 100) << out.shown();
    EXPECT_GT(marks, 10) << out.shown();
    EXPECT_EQ(bad, 0) << paper << "\n" << out.shown();
  }
}

// No word on any page is crossed by a line: each word's box, as the PDF
// places it, holds no ink on the page drawn without its text (Ghostscript's
// FILTERTEXT). The labels on the piece are there to be read.
TEST(TemplatePages, NoLabelIsCrossedByALine) {
  requireTools();
  ASSERT_EQ(tool("command -v gs").status, 0) << "ghostscript is needed";
  struct Case {
    std::string input, paper, vent;
    std::vector<std::string> options;
    std::vector<std::string> seams;  // the labels along the edges
    bool hem = true;                 // the hem holds its label
  };
  for (const Case& c :
       {Case{answers80, "a4", "10", {}, {"seam 5 mm"}},
        Case{"k100\r150\r8\r5\r", "letter", "0", {}, {"seam 5 mm"}},
        Case{"k100\r30\r12\r5\r", "a4", "0", {}, {"seam 5 mm"}},
        Case{"k100\r150\r8\r5\r", "letter", "0", {"--units", "in", "--seam", "1/4,3/8"},
             {"seam 1/4 in", "seam 3/8 in"}},
        Case{"k100\r20\r16\r2.5\r", "a4", "0", {"--seam", "5,8"}, {"seam 5 mm", "seam 8 mm"}},
        // Ticks just inside a page's left edge, where the trim line runs
        // ("x 35.0 cm" on page 4, "x 107.5 cm" on page 21, "x 30.0 cm" on page 9).
        Case{"k100\r90\r9\r5\r", "legal", "0", {}, {"seam 5 mm"}},
        Case{"k100\r180\r6\r2.5\r", "letter", "0", {}, {"seam 5 mm"}},
        Case{"k100\r100\r7\r2.5\r", "a4", "0", {}, {"seam 5 mm"}},
        // Gores of 13 and 20 mm: "grain" wider than the gore beside its arrow,
        // and the layout's numbers wider than the pieces drawn small.
        Case{"k100\r10\r24\r7.5\r", "a4", "0", {}, {"seam 5 mm"}, false},
        Case{"k100\r15\r20\r2.5\r", "letter", "0", {}, {"seam 5 mm"}}}) {
    ScratchDirectory scratch;
    const std::string pdf = scratch.file("g.pdf"), svg = scratch.file("g.svg");
    std::vector<std::string> arguments{"--template", pdf,     "--template", svg,
                                       "--paper",    c.paper, "--vent",     c.vent};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(templateRun(c.input, arguments).exitCode, 0);
    const std::string script = scratch.file("crossed.py");
    std::ofstream(script) << R"py(
import sys, re, subprocess, numpy as np
pdf, folder = sys.argv[1], sys.argv[2]
mm = 72 / 25.4
px = 10  # a millimetre
html = subprocess.run(['pdftotext', '-bbox', pdf, '-'], capture_output=True, text=True).stdout
words = crossed = 0
for number, page in enumerate(re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', html, re.S), 1):
    out = folder + '/bare.pgm'
    subprocess.run(['gs', '-q', '-dSAFER', '-dBATCH', '-dNOPAUSE', '-dFILTERTEXT', '-sDEVICE=pgmraw',
                    '-r254', '-dFirstPage=%d' % number, '-dLastPage=%d' % number,
                    '-o', out, pdf], check=True)
    data = open(out, 'rb').read()
    head = re.match(rb'P5\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+(\d+)\s', data)
    w, h = int(head.group(1)), int(head.group(2))
    image = np.frombuffer(data[head.end():head.end() + w * h], dtype=np.uint8).reshape(h, w)
    for m in re.finditer(r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<', page.group(3)):
        x0, y0, x1, y1 = (float(v) / mm for v in m.groups()[:4])
        # The face's box reaches a little above its capitals and below its base line.
        y0, y1 = y0 + 0.3, y1 - 0.3
        words += 1
        box = image[int(y0 * px) + 1:int(y1 * px), int(x0 * px) + 1:int(x1 * px)]
        if box.size and box.min() < 160:
            crossed += 1
            print('crossed on page', number, ':', m.group(5), round(x0, 1), round(y0, 1), file=sys.stderr)
print(words, crossed)
)py";
    const ToolOutput out = tool(std::string(python) + " " + script + " " + pdf + " " + scratch.path());
    std::istringstream in(out.standardOutput);
    int words = 0, crossed = -1;
    in >> words >> crossed;
    EXPECT_GT(words, 100) << out.shown();
    EXPECT_EQ(crossed, 0) << c.paper << "\n" << out.shown();
    // The labels along the edges are on the pages: their words in a row, the
    // last without the comma of a card's "seam 5 mm, hem 10 mm".
    const std::string boxes = tool("pdftotext -bbox '" + pdf + "' -").standardOutput;
    for (const std::string& seam : c.seams) {
      std::string row;
      std::istringstream parts(seam);
      for (std::string word; parts >> word;) {
        row += (row.empty() ? "" : "</word>\\s*<word[^>]*>") + word;
      }
      EXPECT_TRUE(std::regex_search(boxes, std::regex(">" + row + "</word>"))) << seam;
    }
    const std::string sheet = contentsOf(svg);
    for (const std::string& label : c.seams) {
      EXPECT_NE(sheet.find(">" + label + "<"), std::string::npos) << label;
    }
    EXPECT_EQ(sheet.find(c.options.empty() ? ">hem 10 mm<" : ">hem ") != std::string::npos, c.hem);
    EXPECT_EQ(sheet.find(">fold<") != std::string::npos, c.vent != "0");
  }
}

// Page 1 has the title block, "Cut N" and the map: on the pattern's first
// page where it has room, else on a page of their own before the pattern,
// whose pages then follow from 2 with their marks named so.
TEST(TemplatePages, PageOneHasTheTitleAndTheMap) {
  requireTools();
  struct Case {
    std::string paper, page1, page2;
  };
  for (const Case& c : {Case{"a4", "Page 1 of 9: row 1, column 1", "Page 2 of 9: row 1, column 2"},
                        Case{"letter", "Page 1 of 10: title and map of the pages",
                             "Page 2 of 10: row 1, column 1"}}) {
    ScratchDirectory scratch;
    const std::string pdf = scratch.file("g.pdf");
    ASSERT_EQ(templateRun(answers80, {"--template", pdf, "--paper", c.paper}).exitCode, 0);
    const std::string first = pageText(pdf, 1), second = pageText(pdf, 2);
    EXPECT_NE(first.find(c.page1), std::string::npos) << first;
    EXPECT_NE(first.find("Cut 6"), std::string::npos) << first;
    EXPECT_NE(first.find("Shroud lines"), std::string::npos) << first;
    EXPECT_NE(second.find(c.page2), std::string::npos) << second;
    EXPECT_EQ(second.find("Cut 6"), std::string::npos) << second;
    // The marks name the pages by the numbers they carry: none names page 1
    // when it holds no pattern.
    EXPECT_EQ(c.paper == "letter", !std::regex_search(second, std::regex("\\b1\\|\\d")))
        << second;
  }
}

// The SVG's notches, and the DXF in the positive quadrant from the cut line's
// base left corner, its notches on MARK.
TEST(TemplateSheets, CarryNotchesAndStartAtTheOrigin) {
  requireTools();
  ScratchDirectory scratch;
  const std::string svg = scratch.file("g.svg"), dxf = scratch.file("g.dxf");
  ASSERT_EQ(templateRun(answers80, {"--template", svg}).exitCode, 0);
  ASSERT_EQ(templateRun(answers80, {"--template", dxf}).exitCode, 0);
  const std::string sheet = contentsOf(svg);
  EXPECT_NE(sheet.find("<g id=\"notches\""), std::string::npos);
  // Nine report points (x = 0 to 60): a triangle on each side of each.
  const std::string notches = sheet.substr(sheet.find("<g id=\"notches\""));
  EXPECT_EQ(std::count(notches.begin(), notches.begin() + notches.find("</g>"), 'Z'), 18);
  EXPECT_NE(sheet.find(">x 7.5 cm<"), std::string::npos);
  EXPECT_NE(sheet.find(">grain<"), std::string::npos);

  const std::string script = scratch.file("dxf.py");
  std::ofstream(script) << R"py(
import sys, ezdxf
from ezdxf import bbox
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
cut = bbox.extents(msp.query('POLYLINE[layer=="CUT"]'))
everything = bbox.extents(msp)
marks = [p for p in msp.query('POLYLINE[layer=="MARK"]') if len(list(p.points())) == 3]
print(len(doc.audit().errors), round(cut.extmin.x, 4), round(cut.extmin.y, 4),
      round(everything.extmin.x, 4), round(everything.extmin.y, 4), len(marks),
      doc.header['$EXTMIN'][0], doc.header['$EXTMIN'][1])
)py";
  const ToolOutput out = tool(std::string(python) + " " + script + " " + dxf);
  ASSERT_EQ(out.status, 0) << out.shown();
  std::istringstream in(out.standardOutput);
  int errors = -1, marks = 0;
  double cutX = 1, cutY = 1, allX = -1, allY = -1, headerX = 1, headerY = 1;
  in >> errors >> cutX >> cutY >> allX >> allY >> marks >> headerX >> headerY;
  EXPECT_EQ(errors, 0) << out.shown();
  EXPECT_EQ(cutX, 0) << out.shown();
  EXPECT_EQ(cutY, 0) << out.shown();
  EXPECT_GE(allX, 0) << "text or marks left of the origin";
  EXPECT_GE(allY, 0) << "text or marks below the origin";
  EXPECT_EQ(marks, 18);
  EXPECT_EQ(headerX, 0);
  EXPECT_EQ(headerY, 0);
}

// The title is not the report: beyond its fields the numbers are plain.
TEST(TemplateSheets, TheTitlesNumbersArePlain) {
  ScratchDirectory scratch;
  const std::string svg = scratch.file("g.svg");
  ASSERT_EQ(templateRun("k100\r1000\r120\r50\r", {"--template", svg}).exitCode, 0);
  const std::string sheet = contentsOf(svg);
  const std::string title = sheet.substr(sheet.find("<g id=\"title-block\""));
  EXPECT_EQ(title.find('%'), std::string::npos) << title;
  EXPECT_NE(title.find("Diameter 1000 cm, 120 gores"), std::string::npos) << title;
  EXPECT_NE(title.find("Cut 120"), std::string::npos) << title;
  EXPECT_NE(title.find("(1100 - 1400 + 10 for the knots)"), std::string::npos) << title;
}

// The layout beside an SVG or DXF when asked for, and opened by their readers.
TEST(TemplateLayout, IsASecondFileWhenAskedFor) {
  requireTools();
  ScratchDirectory scratch;
  const std::string svg = scratch.file("g.svg"), dxf = scratch.file("g.dxf");
  const ProgramOutcome withSvg =
      templateRun(answers80, {"--template", svg, "--layout", "--fabric-width", "140"});
  ASSERT_EQ(withSvg.exitCode, 0) << withSvg.standardError;
  EXPECT_TRUE(std::regex_search(
      withSvg.standardError,
      std::regex("and its layout to " + scratch.file("g-layout.svg") +
                 " \\(fabric: \\d+\\.\\d\\d m of 140 cm wide\\)\n$")))
      << withSvg.standardError;
  EXPECT_EQ(tool("rsvg-convert -z 0.2 -o " + scratch.file("l.png") + " " +
                 scratch.file("g-layout.svg"))
                .status,
            0);
  ASSERT_EQ(templateRun(answers80, {"--template", dxf, "--layout"}).exitCode, 0);
  const ToolOutput read = tool(std::string(python) +
                               " -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                               "print(len(d.audit().errors), "
                               "len(d.modelspace().query(\"POLYLINE[layer==\\\"CUT\\\"]\")))' " +
                               scratch.file("g-layout.dxf"));
  EXPECT_EQ(read.standardOutput, "0 6\n") << read.shown();
  // Without --layout, one file only.
  ScratchDirectory alone;
  ASSERT_EQ(templateRun(answers80, {"--template", alone.file("g.svg")}).exitCode, 0);
  EXPECT_EQ(entriesIn(alone.path()), std::vector<std::string>{"g.svg"});
}

// The heaviest SVG accepted opens in a reader that limits an attribute to
// about 10 MB.
TEST(TemplateSheets, TheWorstSvgAcceptedOpens) {
  requireTools();
  ScratchDirectory scratch;
  const std::string svg = scratch.file("g.svg");
  // 1000 gores are 2.5 mm wide: allowances within that.
  for (const auto& [answers, allowance] : {std::pair{"k100\r80\r1000\r0.00016\r", "2"},
                                           std::pair{"k100\r80\r6\r0.0003\r", "5"}}) {
    const ProgramOutcome outcome =
        templateRun(answers, {"--template", svg, "--seam", allowance, "--hem", allowance});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
    const ToolOutput render = tool("rsvg-convert -z 0.05 -o " + scratch.file("s.png") + " " + svg);
    EXPECT_EQ(render.status, 0) << render.shown();
  }
}

}  // namespace
}  // namespace canopex::native
