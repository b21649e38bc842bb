/*
 * Checks formatNumericField by comparing its whole output, padding included, with literal text.
 * Each test hands a table of field shapes and values to expectAll, which turns the float into a
 * Single by its bits and compares the texts. The tables pin the rounding, the place a minus sign
 * takes, the % put before a number too wide for its field, and the switch to an exponent for still
 * longer numbers.
 */
#include "numbers/numeric_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace canopex::numbers {
namespace {

// The Single nearest the decimal literal.
arithmetic::Single nearest(float value) {
  // Copying the bits keeps the sign of -0.0f, so the tables can tell it from -0.4f: the first
  // prints no minus, the second does.
  return arithmetic::Single{std::bit_cast<std::uint32_t>(value)};
}

constexpr NumericField three{3, false, 0};
constexpr NumericField two{2, false, 0};
constexpr NumericField four{4, false, 0};
constexpr NumericField threeOne{3, true, 1};

struct Case {
  NumericField field;
  float value;
  std::string printed;
};

void expectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(formatNumericField(c.field, nearest(c.value)), c.printed)
        << "value " << c.value << " in " << c.field.integerPlaces << (c.field.hasPoint ? "." : "")
        << c.field.decimalPlaces;
  }
}

TEST(NumericField, ThreePlaces) {
  // The minus sign uses up an integer place: -99 fits, while -99.5 rounds to -100 and gets the %.
  // Seven digits still print in full, the eighth brings the exponent, and below zero that limit
  // falls to six.
  expectAll({
      {three, 0.0f, "  0"},          {three, -0.0f, "  0"},
      {three, 0.4f, "  0"},          {three, 0.5f, "  1"},
      {three, 2.5f, "  3"},          {three, 12.5f, " 13"},
      {three, 99.5f, "100"},         {three, 999.4f, "999"},
      {three, 999.5f, "%1000"},      {three, 1234567.0f, "%1234567"},
      {three, 12345678.0f, "% 12E+06"}, {three, 1e30f, "% 10E+29"},
      {three, 3.4028235e38f, "% 34E+37"}, {three, 1e-30f, "  0"},
      {three, -0.04f, " -0"},        {three, -0.4f, " -0"},
      {three, -0.5f, " -1"},         {three, -12.5f, "-13"},
      {three, -99.0f, "-99"},        {three, -99.5f, "%-100"},
      {three, -999999.0f, "%-999999"}, {three, -1234567.0f, "%-12E+05"},
      {three, -1234567.5f, "%-12E+05"}, {three, -999999.5f, "%-10E+05"},
  });
}

TEST(NumericField, TwoPlaces) {
  expectAll({
      {two, 0.0f, " 0"},            {two, 0.4f, " 0"},
      {two, -0.4f, "-0"},           {two, 5.0f, " 5"},
      {two, 9.5f, "10"},            {two, 99.4f, "99"},
      {two, 99.5f, "%100"},         {two, -9.0f, "-9"},
      {two, -9.5f, "%-10"},         {two, 999999.0f, "%999999"},
      {two, 1000000.0f, "% 1E+06"}, {two, 1234567.5f, "% 1E+06"},
      {two, -99999.0f, "%-99999"},  {two, -123456.0f, "%-1E+05"},
      {two, 999999.5f, "% 1E+06"},
  });
}

TEST(NumericField, FourPlaces) {
  // The float nearest 99999999 is 100000000, nine digits, hence 100E+06.
  expectAll({
      {four, 0.0f, "   0"},          {four, 0.5f, "   1"},
      {four, 9999.4f, "9999"},       {four, 9999.5f, "%10000"},
      {four, -999.0f, "-999"},       {four, -999.5f, "%-1000"},
      {four, 99999999.0f, "% 100E+06"}, {four, 1e30f, "% 100E+28"},
  });
}

TEST(NumericField, ThreePlacesAndOneDecimal) {
  // Rounding works on the stored value, not the literal: 0.35f lies just below 0.35 and gives 0.3,
  // 0.05f just above 0.05 and gives 0.1. An exact tie such as 0.25 goes away from zero, to 0.3.
  expectAll({
      {threeOne, 0.0f, "  0.0"},        {threeOne, 0.04f, "  0.0"},
      {threeOne, 0.05f, "  0.1"},       {threeOne, 0.25f, "  0.3"},
      {threeOne, 0.35f, "  0.3"},       {threeOne, 0.5f, "  0.5"},
      {threeOne, 1.05f, "  1.0"},       {threeOne, 2.45f, "  2.5"},
      {threeOne, 3.14159f, "  3.1"},    {threeOne, 12.25f, " 12.3"},
      {threeOne, 99.95f, " 99.9"},      {threeOne, 99.96f, "100.0"},
      {threeOne, 999.94f, "999.9"},     {threeOne, 999.95f, "%1000.0"},
      {threeOne, 1234567.0f, "%1234567.0"}, {threeOne, -0.04f, " -0.0"},
      {threeOne, -0.05f, " -0.1"},      {threeOne, -0.5f, " -0.5"},
      {threeOne, -12.25f, "-12.3"},     {threeOne, -99.94f, "-99.9"},
      {threeOne, -99.96f, "%-100.0"},   {threeOne, -1234567.25f, "%-12.3E+05"},
      {threeOne, 1e30f, "% 10.0E+29"},  {threeOne, -1e30f, "%-10.0E+29"},
      {threeOne, 12.75f, " 12.8"},      {threeOne, -0.75f, " -0.8"},
      {threeOne, 1e-30f, "  0.0"},
  });
}

// Shapes the program does not use: no integer places, a single place, and
// fields wide enough to show all sixteen converted digits.
TEST(NumericField, OtherShapes) {
  // With no integer place a minus has no room, so -0.5 gets the %; with one place the sign
  // replaces the leading zero. Digits past the sixteenth print as 0: 447.05218505859375 ends in
  // 370, its seventeenth digit, a 5, being dropped.
  expectAll({
      {{0, true, 1}, 0.5f, ".5"},
      {{0, true, 1}, -0.5f, "%-.5"},
      {{0, true, 2}, 0.05f, ".05"},
      {{1, true, 1}, -0.5f, "-.5"},
      {{1, true, 1}, 0.04f, "0.0"},
      {{3, true, 3}, 0.0005f, "  0.001"},
      {{3, true, 3}, -0.0004f, " -0.000"},
      {{1, false, 0}, 10.0f, "%10"},
      {{0, true, 20}, 0.1f, ".10000000149011610000"},
      {{3, true, 14}, 447.05218505859375f, "447.05218505859370"},
      {{20, false, 0}, 1e19f, " 9999999980506448000"},
      {{5, true, 2}, 123456789.0f, "%123456792.00"},
      {{6, true, 2}, 1e13f, "% 10000.00E+09"},
      {{23, false, 0}, 3.4028235e38f, "% 3402823466385289000000E+17"},
  });
}

}  // namespace
}  // namespace canopex::numbers
