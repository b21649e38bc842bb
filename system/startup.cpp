#include "system/startup.h"

#include <unistd.h>

#include <string>

#include "arithmetic/extended.h"
#include "system/software_arithmetic_request.h"

namespace canopex {

std::string runStartupChecks(RunState& state, const char* const* environment) {
  StandardStreams& streams = state.streams;
  const SoftwareArithmeticRequest request = findSoftwareArithmeticRequest(environment);
  selectArithmetic(request.requested ? ArithmeticKind::Software : ArithmeticKind::Hardware);
  resetFloatingPoint();

  streams.outputIsConsole = ::isatty(streams.outputDescriptor) == 1;
  streams.inputIsConsole = ::isatty(streams.inputDescriptor) == 1;

  state.trap = ErrorTrap{};
  state.record.empty();
  return request.echo;
}

}  // namespace canopex
