#pragma once
// The program's single error trap: Disarmed until the program arms it, Armed with
// the line to continue at, Handling once it has taken an error. It never returns
// to the failed statement, so Handling lasts to the end of the run and every
// further error is declined (and so fatal).
#include <optional>

#include "runtime/code_position.h"
#include "runtime/error_record.h"
#include "runtime/run_time_error.h"

namespace canopex::runtime {

class ErrorTrap {
 public:
  // Records the target; nothing else changes.
  void arm(LineNumber target);

  // Takes the error (records it and becomes Handling) and gives the line to
  // continue at, or declines with nullopt: when Handling, when the error is not a
  // program error (1 to 255), when Disarmed, or once the run is ending.
  std::optional<LineNumber> offerToErrorTrap(const RunTimeError& error, ErrorRecord& record);

  // From the start of the termination sequence on, nothing is taken.
  void closeForTermination() { closed_ = true; }

 private:
  enum class State { Disarmed, Armed, Handling };
  State state_ = State::Disarmed;
  std::optional<LineNumber> target_;
  bool closed_ = false;
};

}  // namespace canopex::runtime
