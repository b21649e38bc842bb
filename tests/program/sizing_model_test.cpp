/*
 * Checks the sizing formulas that link canopy diameter, load and shroud line length at three
 * descent rates. The expected weights follow loading * (diameter / 2)^2, the diameters are the
 * inverse of that, and the shroud lines run from 1.1 to 1.4 times the diameter. Results are
 * compared as exact Singles, and one test also sends them through FormattedPrint to check the
 * digits a reader sees. The last tests probe the ends of the Single range, where errorOf turns a
 * raised error into a value that can be compared.
 */
#include "tests/support/raised_error.h"
#include "program/sizing_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "console/print/formatted_print.h"
#include "console/print/text_writer.h"
#include "runtime/run_time_error.h"
#include "tests/support/single_values.h"

namespace canopex::program {
namespace {

using testing_support::single;
using testing_support::valueOf;

// Gives the number of the error the operation raises, or no value if it finishes, so that success
// and failure can stand in the same column of a table.
template <typename F>
std::optional<std::uint16_t> errorOf(F&& operation) {
  return testing_support::raisedError(std::forward<F>(operation));
}

// A value printed through the diameter table's field, "### cm".
std::string printedDiameter(arithmetic::Single diameter) {
  // Collects the printed bytes in a string. It drops line ends and never asks for one before a
  // field, so the text holds only the field itself.
  class Line : public console::TextWriter {
   public:
    void writeByte(std::uint8_t byte) override { text += static_cast<char>(byte); }
    void endLine() override {}
    bool lineEndNeededBefore(std::size_t) const override { return false; }
    std::string text;
  } line;
  console::FormattedPrint print;
  print.begin(line, "### cm");
  print.printItem(diameter, true);
  return line.text;
}

// The diameter table's figures worked out apart from the program: for a canopy
// that carries loading * r^2 gram, 2 * sqrt(weight / loading), with the
// loadings 0.06384, 0.07968 and 0.09606 each taken as the nearest Single,
// computed to 60 digits (Python's decimal) and rounded once to the nearest
// Single; then printed as the table prints it, "### cm".
TEST(SizingModel, DiametersForWeightsWorkedOutIndependently) {
  struct Rate {
    float diameter;
    const char* printed;
  };
  struct Case {
    float weight;
    Rate slow, medium, fast;
  };
  // For 30 gram at the slow rate, 30 / 0.06384 is about 469.9, its root about 21.68, and twice
  // that 43.36, which prints as " 43". The field is three digits wide, hence the leading space.
  const Case cases[] = {
      {30, {43.355499267578125f, " 43"}, {38.807525634765625f, " 39"},
       {35.344295501708984f, " 35"}},
      {450, {167.9151153564453f, "168"}, {150.3009033203125f, "150"}, {136.8878631591797f, "137"}},
      {1885, {343.6680908203125f, "344"}, {307.6174621582031f, "308"}, {280.1653137207031f, "280"}},
      {3600, {474.9356689453125f, "475"}, {425.1151428222656f, "425"},
       {387.1773681640625f, "387"}},
      {12000, {867.1099853515625f, "867"}, {776.1505126953125f, "776"},
       {706.8859252929688f, "707"}},
  };
  for (const Case& c : cases) {
    for (const auto& [rate, expected] : {std::pair{DescentRate::Slow, c.slow},
                                         std::pair{DescentRate::Medium, c.medium},
                                         std::pair{DescentRate::Fast, c.fast}}) {
      SCOPED_TRACE(testing::Message() << c.weight << " gram at rate " << static_cast<int>(rate));
      const arithmetic::Single diameter = diameterForWeight(single(c.weight), rate);
      EXPECT_EQ(valueOf(diameter), expected.diameter);
      // The table holds only the digits; the field's own " cm" is added here.
      EXPECT_EQ(printedDiameter(diameter), std::string(expected.printed) + " cm");
    }
  }
}

TEST(SizingModel, DiameterForWeightAtEachRate) {
  struct Case {
    float weight;
    double slow, medium, fast;
  };
  // Four times the weight doubles the diameter: the 1000 gram row is exactly twice the 250 gram
  // row, since a factor of 4 costs no rounding. Zero weight is valid and gives 0. The row for
  // 20000 gram has diameters above 999, too wide for "### cm", but here only the values are
  // compared.
  const Case cases[] = {
      {100, 79.15594482421875, 70.85252380371094, 64.52955627441406},
      {250, 125.15653991699219, 112.02767944335938, 102.03018951416016},
      {1000, 250.31307983398438, 224.05535888671875, 204.0603790283203},
      {7, 20.94269561767578, 18.74581527709961, 17.07291603088379},
      {0, 0, 0, 0},
      {20000, 1119.43408203125, 1002.0059814453125, 912.5858154296875},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    EXPECT_EQ(valueOf(diameterForWeight(single(c.weight), DescentRate::Slow)), c.slow);
    EXPECT_EQ(valueOf(diameterForWeight(single(c.weight), DescentRate::Medium)), c.medium);
    EXPECT_EQ(valueOf(diameterForWeight(single(c.weight), DescentRate::Fast)), c.fast);
  }
}

TEST(SizingModel, WeightForDiameterAtEachRate) {
  struct Case {
    float diameter;
    double slow, medium, fast;
  };
  // For 60 cm the radius squared is 900, and 0.06384 * 900 = 57.456. The digits after that come
  // from rounding to a Single.
  const Case cases[] = {
      {60, 57.45600128173828, 71.71200561523438, 86.4540023803711},
      {100, 159.60000610351562, 199.20001220703125, 240.14999389648438},
      {80, 102.14400482177734, 127.48800659179688, 153.6959991455078},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter);
    EXPECT_EQ(valueOf(weightForDiameter(single(c.diameter), DescentRate::Slow)), c.slow);
    EXPECT_EQ(valueOf(weightForDiameter(single(c.diameter), DescentRate::Medium)), c.medium);
    EXPECT_EQ(valueOf(weightForDiameter(single(c.diameter), DescentRate::Fast)), c.fast);
  }
}

TEST(SizingModel, ShroudLineRange) {
  struct Case {
    float diameter;
    double shortest, longest;
  };
  // 1.1 * 60 = 66 and 1.4 * 60 = 84 must come out as whole numbers, although neither factor has an
  // exact binary form.
  const Case cases[] = {{60, 66, 84}, {100, 110, 140}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter);
    const ShroudLines lines = shroudLineRange(single(c.diameter));
    EXPECT_EQ(valueOf(lines.shortest), c.shortest);
    EXPECT_EQ(valueOf(lines.longest), c.longest);
    // The single functions and the pair must agree to the bit, so a change to one formula has to
    // reach both.
    EXPECT_EQ(shortestShroudLine(single(c.diameter)), lines.shortest);
    EXPECT_EQ(longestShroudLine(single(c.diameter)), lines.longest);
  }
}

TEST(SizingModel, Faults) {
  // As a constexpr it can be read inside the lambdas below without a capture; a lambda with a
  // capture would not convert to the function pointer in Case.
  constexpr float largest = std::numeric_limits<float>::max();
  struct Case {
    const char* what;
    std::optional<std::uint16_t> (*run)();
    std::optional<std::uint16_t> expected;
  };
  // Only the stored result has to fit a Single, not the steps before it. The largest weight
  // divided by 0.06384 is about 5.3e39, beyond the range, yet its root is fine. At diameter 1.2e20
  // the fast weight would be 0.09606 * 3.6e39 = 3.46e38, just over the limit of about 3.40e38,
  // while the slow one is 2.30e38. Likewise 1.4 * 2.5e38 = 3.5e38 overflows and 1.1 * 2.5e38 does
  // not.
  const Case cases[] = {
      {"negative weight: root of a negative quotient",
       [] { return errorOf([] { diameterForWeight(single(-1), DescentRate::Slow); }); },
       runtime::error::IllegalFunctionCall},
      {"largest weight still gives a Single diameter",
       [] { return errorOf([] { diameterForWeight(single(largest), DescentRate::Slow); }); },
       std::nullopt},
      {"diameter 1e19 keeps the weights in range",
       [] { return errorOf([] { weightForDiameter(single(1e19f), DescentRate::Fast); }); },
       std::nullopt},
      {"diameter 1e30 overflows the weight at its store",
       [] { return errorOf([] { weightForDiameter(single(1e30f), DescentRate::Slow); }); },
       runtime::error::Overflow},
      {"fast weight overflows from about 1.19e20",
       [] { return errorOf([] { weightForDiameter(single(1.2e20f), DescentRate::Fast); }); },
       runtime::error::Overflow},
      {"slow weight does not yet at 1.2e20",
       [] { return errorOf([] { weightForDiameter(single(1.2e20f), DescentRate::Slow); }); },
       std::nullopt},
      {"longest shroud line overflows from about 2.43e38",
       [] { return errorOf([] { longestShroudLine(single(2.5e38f)); }); },
       runtime::error::Overflow},
      {"shortest shroud line does not at 2.5e38",
       [] { return errorOf([] { shortestShroudLine(single(2.5e38f)); }); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An expected value of nullopt means that the call must finish without an error.
    EXPECT_EQ(c.run(), c.expected);
  }
}

TEST(SizingModel, LargestWeightDiameter) {
  // About 1.46e20 for the largest finite weight.
  const double diameter =
      valueOf(diameterForWeight(single(std::numeric_limits<float>::max()), DescentRate::Slow));
  // The bounds are loose on purpose of range, not precision: 2 * sqrt(3.4028e38 / 0.06384) is
  // about 1.460e20, well inside them.
  EXPECT_GT(diameter, 1.45e20);
  EXPECT_LT(diameter, 1.47e20);
}

}  // namespace
}  // namespace canopex::program
