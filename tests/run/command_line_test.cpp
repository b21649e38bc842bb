// The command line: what each form of it asks for.
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace canopex::run {
namespace {

using Action = CommandLine::Action;

// Runs one table of argument lists through the parser. The printer, named and timeout columns
// count only in rows that run; in the others they are filler, and a usage error must merely carry
// some message.
TEST(CommandLine, ParsesEachForm) {
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::string printer;
    // True when --printer was given, even with the default device as its value, so a caller can
    // tell a choice from the default.
    bool named = false;
    unsigned timeout = 30;
  };
  // A printer starting with "|" is a command, and one made up of nothing but white space is
  // refused. The timeout must be a whole number, where 0 is allowed and 99999999999 is too large
  // for a 32-bit unsigned. "--" directly after --printer is taken as its value and does not end
  // the options.
  const Case cases[] = {
      {{}, Action::Run, "/dev/lp0"},
      {{"--printer", "/dev/usb/lp0"}, Action::Run, "/dev/usb/lp0", true},
      {{"--printer=/dev/fd/63"}, Action::Run, "/dev/fd/63", true},
      {{"--printer", "|lp -d QUEUE"}, Action::Run, "|lp -d QUEUE", true},
      {{"--printer", "/dev/lp0"}, Action::Run, "/dev/lp0", true},
      {{"--printer-timeout", "5"}, Action::Run, "/dev/lp0", false, 5},
      {{"--printer-timeout=0", "--printer", "out.txt"}, Action::Run, "out.txt", true, 0},
      {{"--printer", "|"}, Action::UsageError, "|"},
      {{"--printer=| "}, Action::UsageError, "| "},
      {{"--printer", "|\n"}, Action::UsageError, "|\n"},
      {{"--printer", "| \r\n\t"}, Action::UsageError, "| \r\n\t"},
      {{"--printer-timeout"}, Action::UsageError, "/dev/lp0"},
      {{"--printer-timeout", "-1"}, Action::UsageError, "/dev/lp0"},
      {{"--printer-timeout", "1.5"}, Action::UsageError, "/dev/lp0"},
      {{"--printer-timeout="}, Action::UsageError, "/dev/lp0"},
      {{"--printer-timeout", "99999999999"}, Action::UsageError, "/dev/lp0"},
      {{"--help"}, Action::ShowHelp, "/dev/lp0"},
      {{"-h"}, Action::ShowHelp, "/dev/lp0"},
      {{"--version"}, Action::ShowVersion, "/dev/lp0"},
      {{"--printer"}, Action::UsageError, "/dev/lp0"},
      {{"--printer="}, Action::UsageError, ""},
      {{"--colour"}, Action::UsageError, "/dev/lp0"},
      {{"report.txt"}, Action::UsageError, "/dev/lp0"},
      // "--" ends the options; nothing may follow it.
      {{"--"}, Action::Run, "/dev/lp0"},
      {{"--printer", "out.txt", "--"}, Action::Run, "out.txt", true},
      {{"--printer", "--"}, Action::Run, "--", true},
      {{"--", "--help"}, Action::UsageError, "/dev/lp0"},
      {{"--", "report.txt"}, Action::UsageError, "/dev/lp0"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.arguments);
    // The settings are compared only when the program would go on to use them.
    if (c.action == Action::Run) {
      EXPECT_EQ(line.printerDevice, c.printer);
      EXPECT_EQ(line.printerNamed, c.named);
      EXPECT_EQ(line.printerTimeoutSeconds, c.timeout);
    }
    if (c.action == Action::UsageError) {
      EXPECT_FALSE(line.problem.empty());
    }
  }
}

// No two files that the run writes may be one: a template over the printer's
// reports, a template given twice, a layout file over either, are usage errors
// that name both; a spooler command or other names are no file of that kind.
TEST(CommandLine, RefusesTwoOptionsThatNameOneFile) {
  // Paths are compared by their spelling once "./" and doubled slashes are taken out, so
  // "./out//gore.dxf" equals "out/gore.dxf". A relative and an absolute path count as different,
  // and so do names that differ in case. The layout of gore.svg is gore-layout.svg and clashes
  // only if --layout is given; the PDF row expects no clash at all.
  const struct {
    std::vector<std::string_view> arguments;
    std::string problem;  // empty: the run goes ahead
  } cases[] = {
      {{"--printer", "log.svg", "--template", "log.svg"},
       "--printer log.svg and --template log.svg name the same file"},
      {{"--template=out/gore.dxf", "--printer", "./out//gore.dxf"},
       "--printer ./out//gore.dxf and --template out/gore.dxf name the same file"},
      {{"--template", "gore.svg", "--template", "./gore.svg"},
       "--template gore.svg and --template ./gore.svg name the same file"},
      {{"--template", "/tmp/gore.pdf", "--template", "/tmp/./gore.pdf"},
       "--template /tmp/gore.pdf and --template /tmp/./gore.pdf name the same file"},
      {{"--printer", "gore-layout.svg", "--template", "gore.svg", "--layout"},
       "--printer gore-layout.svg and the layout of --template gore.svg (gore-layout.svg) name "
       "the same file"},
      {{"--printer", "gore-layout.svg", "--template", "gore.svg"}, ""},
      {{"--printer", "gore-layout.pdf", "--template", "gore.pdf", "--layout"}, ""},
      {{"--printer", "|lp log.svg", "--template", "log.svg"}, ""},
      {{"--printer", "log.svg", "--template", "/log.svg"}, ""},
      {{"--printer", "log.svg", "--template", "log.SVG"}, ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    if (c.problem.empty()) {
      // The problem text is added to the failure output because it tells which rule refused a row
      // that should run.
      EXPECT_EQ(line.action, Action::Run) << testing::PrintToString(c.arguments) << line.problem;
    } else {
      EXPECT_EQ(line.action, Action::UsageError) << testing::PrintToString(c.arguments);
      // The whole message is compared: the printer comes first even when --template was given
      // before it, and each name is quoted as typed, not in its cleaned form.
      EXPECT_EQ(line.problem, c.problem);
    }
  }
}

TEST(CommandLine, WhatFollowsTheEndOfTheOptionsIsNamedInTheUsageError) {
  const std::vector<std::string_view> arguments = {"--printer", "out.txt", "--", "--help", "x"};
  const CommandLine line = parseCommandLine(arguments);
  EXPECT_EQ(line.action, Action::UsageError);
  // Only the first stray argument is named. After "--" even --help is plain text, so no help is
  // shown.
  EXPECT_EQ(line.problem, "unexpected argument '--help'");
}

// The help is read on the program's own screen of 25 rows by 80 columns.
TEST(CommandLine, HelpFitsTheScreenAndPointsToTheManualPage) {
  const std::string help = helpText();
  // The loop below depends on this: with a newline at the end, find() succeeds for each line and
  // never returns npos.
  ASSERT_TRUE(help.ends_with("\n"));
  std::size_t lines = 0;
  // The count goes up once per newline, so after the loop it equals the number of rows the text
  // takes, provided none is wider than the screen.
  for (std::size_t start = 0; start < help.size(); ++lines) {
    const std::size_t end = help.find('\n', start);
    EXPECT_LE(end - start, 80u) << "line " << lines + 1 << ": " << help.substr(start, end - start);
    start = end + 1;
  }
  // At most 24 lines, which leaves one of the 25 rows free.
  EXPECT_LT(lines, 25u);
  EXPECT_NE(help.find("canopex(1)"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionNameTheProgram) {
  // The help must open with the usage text word for word, so the two cannot drift apart.
  EXPECT_TRUE(helpText().starts_with(usageText()));
  EXPECT_NE(helpText().find("--printer DEVICE"), std::string::npos);
  EXPECT_EQ(versionText(), std::string("canopex ") + CANOPEX_VERSION + "\n");
}

TEST(CommandLine, TakesTheTemplatesOptions) {
  // Mixes the "--name value" and "--name=value" forms, and gives a file extension in capitals and
  // a paper name in small letters; both must be accepted.
  const std::vector<std::string_view> arguments = {
      "--template", "gore.PDF", "--paper", "a3",      "--seam=6",   "--hem", "12.5",
      "--vent",     "8",        "--overlap", "5",     "--margin=5", "--fabric-width", "112.5",
      "--line-allowance=0", "--layout", "--cut-gap", "2.5"};
  const CommandLine line = parseCommandLine(arguments);
  // An assertion rather than an expectation: after a usage error the settings below would mean
  // nothing, and the problem text says why.
  ASSERT_EQ(line.action, Action::Run) << line.problem;
  EXPECT_EQ(line.templateFiles, std::vector<std::string>{"gore.PDF"});
  EXPECT_TRUE(line.paperGiven);
  // The paper is found without regard to case and reported under its own name: "a3" gives "A3".
  EXPECT_EQ(line.templatePage.paper.name, "A3");
  // Without --units the seam, hem, overlap, margin and cut gap are in millimetres, while the vent,
  // fabric width and line allowance are in centimetres. The suffix of each field tells which.
  EXPECT_EQ(line.templateOptions.allowances.seamMm, 6);
  EXPECT_EQ(line.templateOptions.allowances.hemMm, 12.5);
  EXPECT_EQ(line.templateOptions.ventCm, 8);
  EXPECT_EQ(line.templatePage.overlapMm, 5);
  EXPECT_EQ(line.templatePage.marginMm, 5);
  EXPECT_EQ(line.templateOptions.fabricWidthCm, 112.5);
  EXPECT_EQ(line.templateOptions.lineAllowanceCm, 0);
  EXPECT_EQ(line.templateOptions.cutGapMm, 2.5);
  EXPECT_TRUE(line.layoutFile);

  // A felled seam: LEFT,RIGHT.
  const CommandLine felled =
      parseCommandLine(std::vector<std::string_view>{"--template", "g.svg", "--seam", "5,10"});
  ASSERT_EQ(felled.action, Action::Run) << felled.problem;
  // With two values the left one is read through leftSeam() and seamMm holds the right one. A
  // single value, as in the first command line, does not make the seam felled.
  EXPECT_EQ(felled.templateOptions.allowances.leftSeam(), 5);
  EXPECT_EQ(felled.templateOptions.allowances.seamMm, 10);
  EXPECT_TRUE(felled.templateOptions.allowances.felled());
  EXPECT_FALSE(line.templateOptions.allowances.felled());

  // Inches with --units in, wherever it stands, fractions as a maker writes them.
  const CommandLine inches = parseCommandLine(std::vector<std::string_view>{
      "--template", "g.pdf", "--seam", "3/8,1/2", "--hem=1 1/2", "--units", "in", "--vent",
      "2-1/4", "--fabric-width", "60", "--cut-gap", "0.125", "--line-allowance", "4",
      "--margin", "12", "--overlap", "6"});
  // --seam and --hem stand before --units here and are still read as inches, so the parser cannot
  // settle their values before it has met the unit.
  ASSERT_EQ(inches.action, Action::Run) << inches.problem;
  // The pages' edges are the printer's, in millimetres in either unit.
  EXPECT_EQ(inches.templatePage.marginMm, 12);
  // Stays 6, where a conversion from inches would make it 152.4.
  EXPECT_EQ(inches.templatePage.overlapMm, 6);
  const templates::TemplateOptions& inch = inches.templateOptions;
  EXPECT_TRUE(inch.inches);
  // 3/8 inch is 0.375 * 25.4 = 9.525 mm. Fields in centimetres use 2.54 instead, so a vent of
  // 2-1/4 gives 2.25 * 2.54 = 5.715. EXPECT_DOUBLE_EQ allows for the last bits lost in these
  // products.
  EXPECT_DOUBLE_EQ(inch.allowances.leftSeam(), 9.525);
  EXPECT_DOUBLE_EQ(inch.allowances.seamMm, 12.7);
  EXPECT_DOUBLE_EQ(inch.allowances.hemMm, 38.1);
  EXPECT_DOUBLE_EQ(inch.ventCm, 5.715);
  EXPECT_DOUBLE_EQ(inch.fabricWidthCm, 152.4);
  EXPECT_DOUBLE_EQ(inch.cutGapMm, 3.175);
  EXPECT_DOUBLE_EQ(inch.lineAllowanceCm, 10.16);
  EXPECT_FALSE(line.templateOptions.inches);

  // Each template in the order given.
  const CommandLine three = parseCommandLine(std::vector<std::string_view>{
      "--template", "g.pdf", "--template=g.svg", "--template", "g.dxf", "--template", "h/g.dxf"});
  ASSERT_EQ(three.action, Action::Run) << three.problem;
  // g.dxf and h/g.dxf share a file name but not a directory, so they do not count as a template
  // given twice.
  EXPECT_EQ(three.templateFiles, (std::vector<std::string>{"g.pdf", "g.svg", "g.dxf", "h/g.dxf"}));

  // Pins the defaults that hold with no arguments. A change to one of them changes what users get
  // without asking, so it should show up here.
  const CommandLine plain = parseCommandLine({});
  EXPECT_TRUE(plain.templateFiles.empty());
  // Tells a default paper from one the user chose, which the page settings alone would not show.
  EXPECT_FALSE(plain.paperGiven);
  EXPECT_EQ(plain.templateOptions.allowances.seamMm, 5);
  EXPECT_EQ(plain.templateOptions.allowances.hemMm, 10);
  EXPECT_EQ(plain.templateOptions.ventCm, 0);
  EXPECT_EQ(plain.templatePage.overlapMm, 10);
  EXPECT_EQ(plain.templatePage.marginMm, 10);
  EXPECT_EQ(plain.templateOptions.fabricWidthCm, 150);
  EXPECT_EQ(plain.templateOptions.lineAllowanceCm, 10);
  EXPECT_EQ(plain.templateOptions.cutGapMm, 0);
  EXPECT_FALSE(plain.layoutFile);
}

// The template's options shape a template only: without --template each is a
// usage error that names it, whichever comes first.
TEST(CommandLine, RefusesTheTemplatesOptionsWithoutATemplate) {
  // Each list has one option that needs a template, except the last, where a printer option comes
  // first and two such options follow.
  for (const std::vector<std::string_view>& arguments :
       std::vector<std::vector<std::string_view>>{{"--seam", "6"},
                                                  {"--hem=3"},
                                                  {"--vent", "4"},
                                                  {"--paper", "a4"},
                                                  {"--overlap", "12"},
                                                  {"--margin=8"},
                                                  {"--fabric-width", "140"},
                                                  {"--line-allowance", "5"},
                                                  {"--cut-gap=2"},
                                                  {"--units", "in"},
                                                  {"--layout"},
                                                  {"--printer", "x", "--hem", "3", "--seam", "4"}}) {
    const CommandLine line = parseCommandLine(arguments);
    ASSERT_EQ(line.action, Action::UsageError) << testing::PrintToString(arguments);
    // In the list of six arguments the first template option is --hem at index 2; the shorter
    // lists start with theirs. So of --hem and --seam, the one given first must be named.
    const std::string_view option = arguments[arguments.size() > 2 ? 2 : 0];
    // Cuts "--hem=3" down to "--hem". Without an equals sign find() returns npos, and substr then
    // keeps the whole option.
    const std::string name(option.substr(0, option.find('=')));
    EXPECT_EQ(line.problem,
              "option '" + name + "' is for the template: give --template FILE too");
  }
  // The same option before --template is accepted, so the check has to wait until all arguments
  // are read.
  EXPECT_EQ(parseCommandLine(std::vector<std::string_view>{"--seam", "6", "--template", "g.svg"})
                .action,
            Action::Run);
}

TEST(CommandLine, RefusesABadTemplateOptionByName) {
  struct Case {
    std::vector<std::string_view> arguments;
    // A part of the message that must appear: the option's name, or the allowed range or unit
    // where the reason matters.
    std::string_view named;  // in the problem
  };
  // The limits are tried just outside: 4.9 and 4 against a least value of 5, and 101 against a
  // greatest of 100. Both halves of a seam pair are held to the range, so "5,101" fails on its
  // second number. In inches the upper limit for a seam is 4, which makes 5 too large although it
  // is a good value in millimetres. "nan" and "1e400", which is beyond a double, must not slip
  // through as numbers, nor may "3mm" be read as 3.
  const Case cases[] = {
      {{"--template", "gore.png"}, ".pdf, .svg or .dxf"},
      {{"--template", "gore"}, "--template"},
      {{"--template", ".pdf"}, "--template"},
      {{"--template"}, "--template"},
      {{"--paper", "b5"}, "--paper"},
      {{"--paper=210x"}, "--paper"},
      {{"--seam", "-1"}, "--seam"},
      {{"--seam", "five"}, "--seam"},
      {{"--template", "g.svg", "--seam", "5,"}, "--seam"},
      {{"--template", "g.svg", "--seam", ",5"}, "--seam"},
      {{"--template", "g.svg", "--seam", "5,10,2"}, "--seam"},
      {{"--template", "g.svg", "--seam", "5,101"}, "from 0 to 100"},
      {{"--template", "g.svg", "--seam", "3/8"}, "in mm"},
      {{"--template", "g.svg", "--units", "cm"}, "mm or in"},
      {{"--template", "g.svg", "--units", "in", "--seam", "5"}, "in inches from 0 to 4"},
      {{"--template", "g.svg", "--units", "in", "--hem", "1/0"}, "--hem"},
      {{"--template", "g.svg", "--units", "in", "--hem", "1/"}, "--hem"},
      {{"--template", "g.svg", "--units", "in", "--vent", "-1/2"}, "--vent"},
      {{"--hem", "nan"}, "--hem"},
      {{"--hem", "1e400"}, "--hem"},
      {{"--vent", "-8"}, "--vent"},
      {{"--overlap", "3mm"}, "--overlap"},
      {{"--template", "g.pdf", "--overlap", "4.9"}, "from 5 to 100"},
      {{"--template", "g.pdf", "--margin", "4"}, "from 5 to 100"},
      {{"--template", "g.pdf", "--fabric-width", "0"}, "--fabric-width"},
      {{"--template", "g.pdf", "--line-allowance", "-1"}, "--line-allowance"},
      {{"--template", "g.pdf", "--cut-gap", "-1"}, "--cut-gap"},
      {{"--template", "g.pdf", "--cut-gap", "101"}, "from 0 to 100"},
      {{"--margin", ""}, "--margin"},
      {{"--margin"}, "--margin"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, Action::UsageError) << testing::PrintToString(c.arguments);
    // Searches for a part of the text, so the wording around it may change without touching this
    // table.
    EXPECT_NE(line.problem.find(c.named), std::string::npos)
        << testing::PrintToString(c.arguments) << ": " << line.problem;
  }
}

}  // namespace
}  // namespace canopex::run
