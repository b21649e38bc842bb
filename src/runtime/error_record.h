#pragma once
// The error being handled or reported. Empty at start; filled by every raised
// error and marked by the break stop; emptied only by the end statement. The end
// of the run reads it to decide whether to show the end prompt.
#include <cstdint>

#include "runtime/code_position.h"

namespace canopex::runtime {

struct ErrorRecord {
  std::uint16_t number = 0;  // 0: no error
  CodePosition position;
  LineNumber line = 0;
  bool breakStop = false;

  bool holdsError() const { return number != 0 || breakStop; }
  void empty() { *this = ErrorRecord{}; }
};

}  // namespace canopex::runtime
