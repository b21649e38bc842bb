#include "system/startup.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "arithmetic/extended.h"
#include "system/software_arithmetic_request.h"

namespace canopex {

namespace {

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // standard output gone: nothing to tell anyone
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

void runStartupChecks(RunState& state, const char* const* environment) {
  StandardStreams& streams = state.streams;
  // The system version checks have nothing to check here.
  const SoftwareArithmeticRequest request = findSoftwareArithmeticRequest(environment);
  selectArithmetic(request.requested ? ArithmeticKind::Software : ArithmeticKind::Hardware);
  if (!request.echo.empty()) writeAll(streams.outputDescriptor, request.echo + "\r\n");
  resetFloatingPoint();

  streams.outputIsConsole = ::isatty(streams.outputDescriptor) == 1;
  streams.inputIsConsole = ::isatty(streams.inputDescriptor) == 1;

  state.trap = ErrorTrap{};
  state.record.empty();
}

}  // namespace canopex
