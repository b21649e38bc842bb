/*
 * Throws a RunTimeError carrying the current code position and the line looked up from it.
 */
#include "runtime/code_position.h"
#include "runtime/line_table.h"
#include "runtime/run_time_error.h"

namespace canopex {

void raiseRunTimeError(std::uint16_t number) {
  const CodePosition position = currentPosition();
  throw RunTimeError(number, position, lineNumberAt(position));
}

}  // namespace canopex
