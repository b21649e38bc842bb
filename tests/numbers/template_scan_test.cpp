/*
 * Checks that scanTemplate splits a template into literal text and the number field after it, one
 * step per call from a given position. Each case fixes the literal, the field's shape and the
 * position where the next call would continue.
 */
#include "numbers/template_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace canopex::numbers {
namespace {

TEST(TemplateScan, LiteralTextThenField) {
  struct Case {
    std::string templateText;
    std::size_t position;
    std::string literal;
    std::optional<NumericField> field;
    // Index just past the field: in the first case 21 literal characters and two places give 23.
    // It is 0 when no field was found.
    std::size_t resume;
  };
  const std::vector<Case> cases{
      {"No. of gores:        ##", 0, "No. of gores:        ", NumericField{2, false, 0}, 23},
      {" x = ###.# cm,  y =   0.0 cm", 0, " x = ", NumericField{3, true, 1}, 10},
      // "0.0" is literal: a point starts a field only when a "#" follows it.
      {" x = ###.# cm,  y =   0.0 cm", 10, " cm,  y =   0.0 cm", std::nullopt, 0},
      {"Shroud lines: ### - ### cm    ", 17, " - ", NumericField{3, false, 0}, 23},
      {"v .## w", 0, "v ", NumericField{0, true, 2}, 5},
      {"##.x", 0, "", NumericField{2, true, 0}, 3},
      {"end#", 4, "", std::nullopt, 0},
      {"plain.", 0, "plain.", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const TemplateStep step = scanTemplate(c.templateText, c.position);
    const std::string where = c.templateText + " from " + std::to_string(c.position);
    EXPECT_EQ(std::string(step.literal), c.literal) << where;
    EXPECT_EQ(step.field, c.field) << where;
    EXPECT_EQ(step.resume, c.resume) << where;
  }
}

}  // namespace
}  // namespace canopex::numbers
