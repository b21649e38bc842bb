// The answers of a run as the printable report's heading gives them.
#include "page/page_run_answers.h"

#include <gtest/gtest.h>

#include "tests/support/single_values.h"

namespace canopex::page {
namespace {

using testing_support::single;

TEST(AnswerText, SevenDigitsWithoutTrailingZerosOrExponent) {
  // Zeros hold the places past the seventh digit, so 123456789 gives 123456800, and 1.9999999F
  // rounds up to 2 with its zeros and point removed.
  const std::pair<float, const char*> cases[] = {
      {100.0F, "100"},        {7.5F, "7.5"},         {0.01F, "0.01"},       {0.1F, "0.1"},
      {0.0F, "0"},            {-3.25F, "-3.25"},     {1000.0F, "1000"},     {123456789.0F, "123456800"},
      {0.00012345678F, "0.0001234568"}, {1.0e12F, "1000000000000"}, {1.9999999F, "2"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(answerText(single(value)), text) << value;
}

TEST(RunAnswers, WeightDiameterGoresAndSpacingInTurn) {
  program::CanopyData data;
  data.weight = single(100);
  data.diameter = single(80);
  data.gores = single(6);
  data.spacing = single(7.5F);
  // The expected text fixes the order and the single tabs between answers, with none at the end;
  // whole numbers show no point.
  EXPECT_EQ(runAnswers(data), "100\t80\t6\t7.5");
}

}  // namespace
}  // namespace canopex::page
