#pragma once
// The checks and choices made before the program's first line: the arithmetic
// ("NO87=" asks for the software one, and its value is echoed), then whether
// the standard streams in state.streams (by their descriptors) are the console.
#include "runtime/termination.h"

namespace canopex {

void runStartupChecks(RunState& state, const char* const* environment);

}  // namespace canopex
