#pragma once
// The checks made before the program's first line: whether "NO87=" asks for
// the software arithmetic (main selects it), then whether the standard streams
// in state.streams (by their descriptors) are the console.
#include "runtime/termination.h"
#include "system/software_arithmetic_request.h"

namespace canopex::system {

// Gives the request, with the value of "NO87=" to echo or the empty text.
// Nothing is written here: the echo goes through the console like all its
// text, so that on a terminal its control bytes are glyphs.
[[nodiscard]] SoftwareArithmeticRequest runStartupChecks(runtime::RunState& state,
                                                         const char* const* environment);

}  // namespace canopex::system
