#pragma once
// The checks and choices made before the program's first line: the arithmetic
// ("NO87=" asks for the software one, and its value is echoed), then whether
// standard output and standard input are the console.
#include "runtime/termination.h"

namespace canopex {

struct StandardStreams {
  int input = 0;
  int output = 1;
};

void runStartupChecks(RunState& state, const char* const* environment,
                      StandardStreams streams = {});

}  // namespace canopex
