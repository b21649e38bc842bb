#pragma once
// Every way a run ends: the end statement, the fatal error report, the break
// stop and the end of redirected input all pass terminateProgram, which closes
// the devices, may show the end prompt, hands everything back and exits with 0.
#include "runtime/error_record.h"
#include "runtime/error_trap.h"
#include "runtime/process_end.h"
#include "runtime/run_host.h"
#include "runtime/run_time_error.h"
#include "runtime/standard_streams.h"

namespace canopex {

struct RunState {
  ErrorTrap trap;
  ErrorRecord record;
  StandardStreams streams;
};

inline constexpr char endPromptText[] = "Hit any key to return to system";

class Termination {
 public:
  Termination(RunState& state, RunHost& host, ProcessEnd& process)
      : state_(state), host_(host), process_(process) {}

  [[noreturn]] void terminateProgram();
  // An error no trap took: its report, then the end.
  [[noreturn]] void reportFatalError(const RunTimeError& error);
  // The break key in a line input: "*Break*" behind the typed text, then the end.
  [[noreturn]] void stopOnBreak();
  // The program's own end: no error remains, so no end prompt.
  [[noreturn]] void endStatement();

 private:
  void endPrompt();

  RunState& state_;
  RunHost& host_;
  ProcessEnd& process_;
};

}  // namespace canopex
