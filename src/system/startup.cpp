/*
 * Looks up the arithmetic request, then records which standard streams are terminals and resets
 * the run's error trap.
 */
#include "system/startup.h"

#include <unistd.h>


namespace canopex::system {

SoftwareArithmeticRequest runStartupChecks(runtime::RunState& state,
                                           const char* const* environment) {
  runtime::StandardStreams& streams = state.streams;
  const SoftwareArithmeticRequest request = findSoftwareArithmeticRequest(environment);

  // Any result but 1, a failed call included, counts as not the console.
  streams.outputIsConsole = ::isatty(streams.outputDescriptor) == 1;
  streams.inputIsConsole = ::isatty(streams.inputDescriptor) == 1;

  state.trap = runtime::ErrorTrap{};
  state.record.empty();
  return request;
}

}  // namespace canopex::system
