#include "native/command_line_answer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/escaped_text.h"

namespace canopex::native {

namespace {

// The answer to --help or --version on standard output; 1 with a message when
// it cannot be written (a full disk, a closed pipe).
int answerOnStandardOutput(const std::string& text, const char* what) {
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (written) return 0;
  std::fprintf(stderr, "canopex: cannot write the %s: %s\n", what, std::strerror(errno));
  return 1;
}

}  // namespace

int answerCommandLine(const run::CommandLine& line) {
  using Action = run::CommandLine::Action;
  switch (line.action) {
    case Action::ShowHelp:
      return answerOnStandardOutput(run::helpText(), "help");
    case Action::ShowVersion:
      return answerOnStandardOutput(run::versionText(), "version");
    case Action::UsageError:
      std::fprintf(stderr, "canopex: %s\n%sTry 'canopex --help' for more information.\n",
                   runtime::withControlBytesEscaped(line.problem).c_str(),
                   run::usageText().c_str());
      return 2;
    case Action::Run:
      break;
  }
  return -1;
}

}  // namespace canopex::native
