#pragma once
// Every way a run ends: the program's end, the fatal error report, the break
// stop and the end of redirected input all pass terminateProgram, which closes
// the devices, may show the end prompt and hands everything back. Each gives
// the exit code, which the run returns up to main.
#include "runtime/code_position.h"
#include "runtime/error_record.h"
#include "runtime/error_trap.h"
#include "runtime/run_host.h"
#include "runtime/run_time_error.h"
#include "runtime/standard_streams.h"

namespace canopex::runtime {

struct RunState {
  StatementPosition position;
  ErrorTrap trap;
  ErrorRecord record;
  StandardStreams streams;
};

inline constexpr char endPromptText[] = "Hit any key to return to system";

class Termination {
 public:
  Termination(RunState& state, RunHost& host) : state_(state), host_(host) {}

  // Closes, prompts when an error remains and both streams are the console,
  // hands back; a run always leaves with 0.
  [[nodiscard]] int terminateProgram();
  // An error no trap took: its report, then the end.
  [[nodiscard]] int reportFatalError(const RunTimeError& error);
  // The break key in a line input: "*Break*" behind the typed text, then the end.
  [[nodiscard]] int stopOnBreak();
  // The program's own end statement: no error remains, so no end prompt.
  [[nodiscard]] int endProgram();

 private:
  void endPrompt();

  RunState& state_;
  RunHost& host_;
};

}  // namespace canopex::runtime
