#pragma once
// Where the running statement stands: its program line and the code position of
// the operation in progress. The run owns one StatementPosition; its statements
// begin on it, and every operation that can fail steps it first, so an error
// is located just past the operation at which it failed.
#include <cstdint>

namespace canopex::runtime {

using LineNumber = std::uint16_t;

struct CodePosition {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  friend constexpr bool operator==(CodePosition, CodePosition) = default;
};

class StatementPosition {
 public:
  void begin(LineNumber line);
  void step();
  // The same as `count` steps, for a chain of operations that completed together.
  void step(int count);
  CodePosition current() const;

 private:
  std::uint16_t start_ = 0;
  int operations_ = 0;
};

// The operations of the arithmetic step the position of the run in progress,
// which the run names for its duration with a CountingInto; outside a run (the
// template after it, a test of the arithmetic alone) they count nowhere.
class CountingInto {
 public:
  explicit CountingInto(StatementPosition& position);
  ~CountingInto();
  CountingInto(const CountingInto&) = delete;
  CountingInto& operator=(const CountingInto&) = delete;

 private:
  StatementPosition* outer_;
};

void stepOperation();
void stepOperations(int count);

}  // namespace canopex::runtime
