// Finding the line of a failing point, and the positions that statements report.
#include "runtime/line_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "runtime/code_position.h"

namespace canopex::runtime {
namespace {

// The lines the table knows: those whose code has a position.
std::vector<LineNumber> linesWithCode() {
  std::vector<LineNumber> lines;
  for (LineNumber line = 0; line <= 1000; ++line) {
    if (codeStartOf(line) != 0) lines.push_back(line);
  }
  return lines;
}

CodePosition justPast(LineNumber line, int operations) {
  return {programCodeSegment, static_cast<std::uint16_t>(codeStartOf(line) + 2 * operations)};
}

TEST(LineNumberAt, EveryLineWithCodeIsFoundFromInsideIt) {
  const std::vector<LineNumber> lines = linesWithCode();
  ASSERT_EQ(lines.size(), 69u);
  EXPECT_EQ(lines.front(), 10);
  EXPECT_EQ(lines.back(), 820);
  for (const LineNumber line : lines) {
    const LineNumber expected = (line >= 190 && line <= 210) ? 220 : line;
    EXPECT_EQ(lineNumberAt(justPast(line, 1)), expected) << line;
    EXPECT_EQ(lineNumberAt(justPast(line, 31)), expected) << line;
  }
}

TEST(LineNumberAt, TheStrictComparisonAndTheSharedPosition) {
  struct Case {
    std::uint16_t offset;
    LineNumber line;
  };
  const Case cases[] = {
      // The start of a line itself still belongs to the line before it.
      {codeStartOf(230), 220},
      {static_cast<std::uint16_t>(codeStartOf(230) + 1), 230},
      // 190, 200 and 210 share 220's position: the greatest line wins.
      {static_cast<std::uint16_t>(codeStartOf(220) + 2), 220},
      // The handler is laid out after the screen report, whatever the table order.
      {static_cast<std::uint16_t>(codeStartOf(800) + 2), 800},
      {static_cast<std::uint16_t>(codeStartOf(660) + 2), 660},
      {static_cast<std::uint16_t>(codeStartOf(300) + 2), 300},
  };
  for (const Case c : cases) {
    EXPECT_EQ(lineNumberAt({programCodeSegment, c.offset}), c.line) << c.offset;
  }
}

TEST(LineTable, EachLineWithCodeHasItsOwnPosition) {
  std::set<std::uint16_t> starts;
  for (const LineNumber line : linesWithCode()) {
    if (line >= 190 && line <= 210) continue;
    EXPECT_TRUE(starts.insert(codeStartOf(line)).second) << line;
  }
}

TEST(CodePosition, StaysInsideTheStatementAndIsTheSameForTheSameOperation) {
  StatementPosition position;
  position.begin(610);
  position.step();
  position.step();
  const CodePosition second = position.current();
  EXPECT_EQ(lineNumberAt(second), 610);
  for (int i = 0; i < 100; ++i) position.step();
  EXPECT_EQ(lineNumberAt(position.current()), 610) << "a long statement stays in its line";

  position.begin(610);
  position.step(2);
  EXPECT_EQ(position.current(), second);

  position.begin(142);
  EXPECT_EQ(lineNumberAt(position.current()), 142) << "before any operation";
}

TEST(CodePosition, OperationsCountIntoTheNamedRunOnly) {
  StatementPosition outer;
  StatementPosition inner;
  outer.begin(610);
  inner.begin(610);
  stepOperation();  // no run named: counted nowhere
  {
    const CountingInto countingOuter(outer);
    stepOperation();
    {
      const CountingInto countingInner(inner);
      stepOperations(3);
    }
    stepOperation();
  }
  stepOperation();
  StatementPosition expected;
  expected.begin(610);
  expected.step(2);
  EXPECT_EQ(outer.current(), expected.current());
  expected.step(1);
  EXPECT_EQ(inner.current(), expected.current());
}

}  // namespace
}  // namespace canopex::runtime
