// Whole runs with a pipe as the printer: every byte the printer receives and
// every byte of standard output, for the printer report and its fallback.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/expected_dialogue.h"
#include "tests/support/program_run.h"

namespace canopex::native {
namespace {

using namespace testing_support;

// Runs the program with fixed answers and compares the printer's bytes and the screen's bytes with
// text written out here. answersFor() makes the input and dialogueFor() the screen output it
// should cause, so both must be given the same three strings. reportRun() starts the program, and
// joined() and head60() build the expected report lines. Where the printer fails, the screen
// should show the dialogue, the notice and then the report from its start, up to the same error if
// the report itself fails.
std::string answersFor(std::string_view diameter, std::string_view gores,
                       std::string_view spacing) {
  return "k7\r" + std::string(diameter) + "\r" + std::string(gores) + "\r" +
         std::string(spacing) + "\r";
}

// The weight is always 7, as in answersFor(), and the three table values belong to that weight.
// The text ends with the blank line after the spacing, which is where a fallback's notice would
// begin.
std::string dialogueFor(std::string_view diameter, std::string_view gores,
                        std::string_view spacing) {
  return introBytes() + weightScreenStart() + weightPrompt + crlf("7") +
         diameterTable(" 21", " 19", " 17") + diameterPrompt + crlf(diameter) + goresPrompt +
         crlf(gores) + spacingPrompt + crlf(spacing) + crlf("");
}

// A captured pipe is the printer by default. Tests that name a device with --printer pass false so
// that the run has one printer.
ProgramOutcome reportRun(std::string input, std::vector<std::string> arguments = {},
                         bool printerPipe = true) {
  ProgramRequest request;
  request.input = std::move(input);
  request.arguments = std::move(arguments);
  request.printerPipe = printerPipe;
  return runBuiltProgram(request);
}

// Each line gets its own line end, the last one too, and "" becomes a blank line.
std::string joined(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (const auto line : lines) bytes += crlf(line);
  return bytes;
}

// Diameter 60, 8 gores, spacing 5: the whole report.
const std::string report60 = joined({
    "Parachute diameter:  60 cm",
    "No. of gores:         8",
    "Shroud lines:  66 -  84 cm    ",
    "",
    "Rate of descent         Fauna weight",
    "Slow                       57 gram",
    "Medium                     72 gram",
    "Fast                       86 gram",
    "",
    " x =   0.0 cm,  y =  11.8 cm",
    " x =   5.0 cm,  y =  11.6 cm",
    " x =  10.0 cm,  y =  11.1 cm",
    " x =  15.0 cm,  y =  10.3 cm",
    " x =  20.0 cm,  y =   9.3 cm",
    " x =  25.0 cm,  y =   7.9 cm",
    " x =  30.0 cm,  y =   6.4 cm",
    " x =  35.0 cm,  y =   4.6 cm",
    " x =  40.0 cm,  y =   2.8 cm",
    " x =  45.0 cm,  y =   0.8 cm",
    " x =  47.1 cm,  y =   0.0 cm",
});

// The first nine lines of a report for diameter 60 with the given gores field.
std::string head60(std::string_view goresField) {
  // The field fills both # places, so it has to be two characters wide, as " 8" or " 0".
  return joined({"Parachute diameter:  60 cm", filled("No. of gores:        ##", goresField),
                 "Shroud lines:  66 -  84 cm    ", "", "Rate of descent         Fauna weight",
                 "Slow                       57 gram", "Medium                     72 gram",
                 "Fast                       86 gram", ""});
}

// Group 1 is the error's text and group 2 the line number; of the address only the form is
// checked.
const std::regex fatal(
    "\r\n([A-Za-z ]+) in line ([0-9]+) of module GLEVA2   at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");

TEST(ReportRun, TheFullReportReachesThePrinterAndNothingMoreTheScreen) {
  const auto outcome = reportRun(answersFor("60", "8", "5"));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.printer, report60);
  EXPECT_EQ(outcome.standardOutput, dialogueFor("60", "8", "5"));
}

TEST(ReportRun, TheOverviewRun) {
  const auto outcome = reportRun(answersFor("80", "6", "7.5"));
  EXPECT_EQ(outcome.exitCode, 0);
  const std::string head =
      joined({"Parachute diameter:  80 cm", "No. of gores:         6",
              "Shroud lines:  88 - 112 cm    ", "", "Rate of descent         Fauna weight",
              "Slow                      102 gram", "Medium                    127 gram",
              "Fast                      154 gram", "", " x =   0.0 cm,  y =  20.9 cm"});
  EXPECT_TRUE(outcome.printer.starts_with(head)) << outcome.printer;
  // The end is 80 × π / 4 = 62.8. Eight steps of 7.5 reach 60.0, and the next, 67.5, would pass
  // it, so the closing point follows directly.
  EXPECT_TRUE(outcome.printer.ends_with(
      joined({" x =  60.0 cm,  y =   1.5 cm", " x =  62.8 cm,  y =   0.0 cm"})))
      << outcome.printer;
  std::size_t points = 0;
  // Without ++at the search would find the same point forever.
  for (std::size_t at = 0; (at = outcome.printer.find(" x = ", at)) != std::string::npos; ++at) {
    ++points;
  }
  // Nine stepped points from 0.0 to 60.0, and the closing one.
  EXPECT_EQ(points, 9u + 1u);
}

TEST(ReportRun, ManyPointsAtSingleSums) {
  const auto outcome = reportRun(answersFor("10", "3", "0.1"));
  EXPECT_EQ(outcome.exitCode, 0);
  std::vector<std::string> lines;
  // Cuts at each CR LF; text after the last one would be dropped.
  for (std::size_t at = 0, end; (end = outcome.printer.find("\r\n", at)) != std::string::npos;
       at = end + 2) {
    lines.push_back(outcome.printer.substr(at, end - at));
  }
  // Nine heading lines, 79 points from 0.0 to 7.8, and the closing point at 10 × π / 4 = 7.85,
  // shown as 7.9.
  ASSERT_EQ(lines.size(), 9u + 79u + 1u);
  // Point n stands at index 9 + n and should read n × 0.1, so a drift from repeated adding would
  // show in these two rows.
  EXPECT_TRUE(lines[9 + 25].starts_with(" x =   2.5 cm")) << lines[9 + 25];
  EXPECT_TRUE(lines[9 + 78].starts_with(" x =   7.8 cm")) << lines[9 + 78];
  EXPECT_EQ(lines.back(), " x =   7.9 cm,  y =   0.0 cm");
}

TEST(ReportRun, TheLoopLimitAndDegenerateDiameters) {
  struct Case {
    std::string diameter, gores, spacing;
    std::string tail;  // from line 9 on
  };
  // Each tail starts with the heading's blank last line, so it proves that no other point comes
  // before those listed. Spacing 3.14159 falls just short of the end at 4 × π / 4, yet 3.1 may
  // appear only once. For diameter 0, and for -10 with its end at -7.9, only the closing point is
  // left. Spacing 100 passes the end in its first step, leaving the first and closing points.
  const Case cases[] = {
      {"4", "8", "3.14159", joined({"", " x =   0.0 cm,  y =   0.8 cm", " x =   3.1 cm,  y =   0.0 cm"})},
      {"0", "8", "5", joined({"", " x =   0.0 cm,  y =   0.0 cm"})},
      {"-10", "8", "5", joined({"", " x =  -7.9 cm,  y =   0.0 cm"})},
      {"60", "8", "100", joined({"", " x =   0.0 cm,  y =  11.8 cm", " x =  47.1 cm,  y =   0.0 cm"})},
  };
  for (const Case& c : cases) {
    const auto outcome = reportRun(answersFor(c.diameter, c.gores, c.spacing));
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.printer.ends_with(c.tail)) << c.diameter << "\n" << outcome.printer;
    EXPECT_EQ(outcome.standardOutput, dialogueFor(c.diameter, c.gores, c.spacing));
  }
}

// A first error on the printer leads to the screen report, which stops at the
// same point with the fatal report: the printer keeps the lines it received, and
// the screen shows the same lines after the notice.
TEST(ReportRun, ASecondErrorOnTheScreenIsFatalInItsLine) {
  const std::string point = crlf(" x =   0.0 cm,  y =  11.8 cm");
  // A number too wide for its field is expected behind a % and with an exponent: 10E+20 is the
  // diameter 1E+21, and 11E+20 and 14E+20 are 1.1 and 1.4 times that.
  const std::string hugeHead =
      joined({"Parachute diameter: % 10E+20 cm", "No. of gores:         8",
              "Shroud lines: % 11E+20 - % 14E+20 cm    ", "", "Rate of descent         Fauna weight"});
  struct Case {
    std::string diameter, gores, spacing;
    std::string printed;  // on the printer, and again on the screen
    std::string error, line;
  };
  // Zero gores fail before the first point and a bad spacing after it, which is why only the
  // latter cases include the point. For 2.5E+38 the shorter line is 1.1 times that, 2.75E+38,
  // shown as 28E+37; the longer would be 3.5E+38, above the single-precision limit of about
  // 3.4E+38.
  const Case cases[] = {
      {"60", "0", "5", head60(" 0"), "Division by zero", "610"},
      {"1E+21", "8", "5", hugeHead, "Overflow", "550"},
      // The longest shroud line overflows after the shortest was handed over: line 3
      // stays cut short behind its " - ", on the printer and on the screen.
      {"2.5E+38", "8", "5",
       crlf("Parachute diameter: % 25E+37 cm") + crlf("No. of gores:         8") +
           "Shroud lines: % 28E+37 - ",
       "Overflow", "520"},
      // A spacing that does not move x on stops at the statement that advances it.
      {"60", "8", "0", head60(" 8") + point, "Illegal function call", "630"},
      {"60", "8", "-5", head60(" 8") + point, "Illegal function call", "630"},
  };
  for (const Case& c : cases) {
    // The added k answers the fallback's prompt; without it the run would end at the notice and
    // never meet the second error.
    const auto outcome = reportRun(answersFor(c.diameter, c.gores, c.spacing) + "k");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.printer, c.printed) << c.diameter << " " << c.gores << " " << c.spacing;
    const std::string screen = dialogueFor(c.diameter, c.gores, c.spacing) + notice + crlf("") +
                               crlf("") + c.printed;
    // Stops the test here because the substr() below throws on a shorter output.
    ASSERT_TRUE(outcome.standardOutput.starts_with(screen)) << outcome.standardOutput;
    std::smatch match;
    // A named string, since match keeps iterators into it and is read after the call.
    const std::string rest = outcome.standardOutput.substr(screen.size());
    ASSERT_TRUE(std::regex_match(rest, match, fatal)) << rest;
    EXPECT_EQ(match[1], c.error);
    EXPECT_EQ(match[2], c.line);
  }
}

TEST(ReportRun, APrinterThatIsNotThereOrFullFallsBackToTheScreen) {
  struct Case {
    std::string device;
  };
  // Three ways to fail: a folder that does not exist, a device that opens but refuses each write,
  // and a path that goes through something that is not a folder.
  for (const Case& c : {Case{"/nonexistent/lp0"}, Case{"/dev/full"}, Case{"/dev/null/lp0"}}) {
    const auto outcome = reportRun(answersFor("60", "8", "5") + "k", {"--printer", c.device}, false);
    EXPECT_EQ(outcome.exitCode, 0) << c.device;
    EXPECT_EQ(outcome.standardOutput,
              dialogueFor("60", "8", "5") + notice + crlf("") + crlf("") + report60)
        << c.device;
  }
}

TEST(ReportRun, AFallbackWhoseKeyNeverComesEndsQuietly) {
  const auto outcome = reportRun(answersFor("60", "8", "5"), {"--printer", "/nonexistent/lp0"}, false);
  EXPECT_EQ(outcome.exitCode, 0);
  // With no key left, the run stops at the notice: no report, no error text, and still status 0.
  EXPECT_EQ(outcome.standardOutput, dialogueFor("60", "8", "5") + notice);
}

}  // namespace
}  // namespace canopex::native
