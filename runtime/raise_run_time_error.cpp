#include <utility>

#include "runtime/code_position.h"
#include "runtime/extended.h"
#include "runtime/line_table.h"
#include "runtime/run_time_error.h"
#include "runtime/statement_end.h"

namespace canopex {

void raiseRunTimeError(std::uint16_t number) {
  const CodePosition position = currentPosition();
  abandonStatement();
  resetFloatingPoint();
  throw RunTimeError(number, position, lineNumberAt(position));
}

}  // namespace canopex
