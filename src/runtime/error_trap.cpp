/*
 * Gives the jump target for the one error the trap takes and fills the caller's record on the way;
 * a declined error leaves both trap and record unchanged.
 */
#include "runtime/error_trap.h"

namespace canopex::runtime {

void ErrorTrap::arm(LineNumber target) {
  target_ = target;
  // Arming again while Handling replaces the target but does not let the trap take a second error.
  if (state_ == State::Disarmed) state_ = State::Armed;
}

std::optional<LineNumber> ErrorTrap::offerToErrorTrap(const RunTimeError& error,
                                                      ErrorRecord& record) {
  if (closed_) return std::nullopt;
  if (state_ == State::Handling) return std::nullopt;
  if (error.number() < 1 || error.number() > 255) return std::nullopt;
  if (state_ == State::Disarmed) return std::nullopt;
  record.number = error.number();
  record.position = error.position();
  record.line = error.line();
  state_ = State::Handling;
  return target_;
}

}  // namespace canopex::runtime
