#pragma once
// The command lines that the program answers without a run: --help and
// --version on standard output, a usage error on standard error.
#include "run/command_line.h"

namespace canopex::native {

// The exit code of the answer (0, 1 when the answer cannot be written, 2 for a
// usage error), or -1 for a command line that asks for a run.
int answerCommandLine(const run::CommandLine& line);

}  // namespace canopex::native
