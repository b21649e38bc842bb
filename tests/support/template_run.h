#pragma once
// layer: runtime
// Runs the built program with a pipe as the printer, for the runs that write
// a cutting template: the answers on standard input, the options as arguments.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_run.h"

namespace canopex::testing_support {

inline ProgramOutcome templateRun(const std::string& input, std::vector<std::string> arguments) {
  ProgramRequest request;
  request.input = input;
  request.arguments = std::move(arguments);
  request.printerPipe = true;
  return runBuiltProgram(request);
}

}  // namespace canopex::testing_support
