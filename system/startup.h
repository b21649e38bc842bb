#pragma once
// The checks and choices made before the program's first line: the arithmetic
// ("NO87=" asks for the software one), then whether the standard streams in
// state.streams (by their descriptors) are the console.
#include <string>

#include "runtime/termination.h"

namespace canopex {

// Gives the value of "NO87=" to echo, or the empty text. Nothing is written
// here: the echo goes through the console like all its text, so that on a
// terminal its control bytes are glyphs.
[[nodiscard]] std::string runStartupChecks(RunState& state, const char* const* environment);

}  // namespace canopex
