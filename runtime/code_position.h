#pragma once
// Where the running statement stands: its program line and the code position of
// the operation in progress. Statements announce themselves with beginStatement;
// every operation that can fail calls stepOperation first, so a raised error names
// the operation just past which it failed.
#include <cstdint>

namespace canopex {

using LineNumber = std::uint16_t;

struct CodePosition {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  friend constexpr bool operator==(CodePosition, CodePosition) = default;
};

void beginStatement(LineNumber line);
void stepOperation();
// The same as `count` calls of stepOperation, for a chain of operations that
// completed together.
void stepOperations(int count);
LineNumber currentLine();
CodePosition currentPosition();

}  // namespace canopex
