#include "runtime/code_position.h"

#include <algorithm>

#include "runtime/line_table.h"

namespace canopex::runtime {

namespace {
// A line's slot has room for this many operations; a statement that loops (a key
// wait, a line input) counts its later operations as the last one.
constexpr int operationsPerSlot = 31;

// The position of the run in progress, named by its CountingInto.
thread_local StatementPosition* counted = nullptr;
}  // namespace

void StatementPosition::begin(LineNumber line) {
  start_ = codeStartOf(line);
  operations_ = 0;
}

void StatementPosition::step() {
  if (operations_ < operationsPerSlot) ++operations_;
}

void StatementPosition::step(int count) {
  operations_ = std::min(operations_ + count, operationsPerSlot);
}

CodePosition StatementPosition::current() const {
  // Just past the operation in progress, so always inside its statement.
  const int offset = start_ + 2 * std::max(operations_, 1);
  return {programCodeSegment, static_cast<std::uint16_t>(offset)};
}

CountingInto::CountingInto(StatementPosition& position) : outer_(counted) { counted = &position; }

CountingInto::~CountingInto() { counted = outer_; }

void stepOperation() {
  if (counted != nullptr) counted->step();
}

void stepOperations(int count) {
  if (counted != nullptr) counted->step(count);
}

}  // namespace canopex::runtime
