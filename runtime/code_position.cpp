#include "runtime/code_position.h"

#include <algorithm>

#include "runtime/line_table.h"

namespace canopex {

namespace {
LineNumber statementLine = 0;
std::uint16_t statementStart = 0;
int operationsDone = 0;
// A line's slot has room for this many operations; a statement that loops (a key
// wait, a line input) counts its later operations as the last one.
constexpr int operationsPerSlot = 31;
}  // namespace

void beginStatement(LineNumber line) {
  statementLine = line;
  statementStart = codeStartOf(line);
  operationsDone = 0;
}

void stepOperation() {
  if (operationsDone < operationsPerSlot) ++operationsDone;
}

void stepOperations(int count) { operationsDone = std::min(operationsDone + count, operationsPerSlot); }

LineNumber currentLine() { return statementLine; }

CodePosition currentPosition() {
  // Just past the operation in progress, so always inside its statement.
  const int offset = statementStart + 2 * std::max(operationsDone, 1);
  return {programCodeSegment, static_cast<std::uint16_t>(offset)};
}

}  // namespace canopex
