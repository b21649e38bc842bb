/*
 * Errors are thrown with a number alone; locatedAt later builds a new one that adds position and
 * line.
 */
#include "runtime/line_table.h"
#include "runtime/run_time_error.h"

namespace canopex::runtime {

void raiseRunTimeError(std::uint16_t number) { throw RunTimeError(number); }

RunTimeError locatedAt(const RunTimeError& error, CodePosition position) {
  return RunTimeError(error.number(), position, lineNumberAt(position));
}

}  // namespace canopex::runtime
