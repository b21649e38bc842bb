/*
 * Decides whether an error goes to the program's handler line or comes back as nullopt, with the
 * record untouched.
 */
#include "runtime/error_trap.h"

namespace canopex {

void ErrorTrap::arm(LineNumber target) {
  target_ = target;
  // Arming again during handling changes only the target; the state stays Handling, so a further
  // error is still refused.
  if (state_ == ErrorTrapState::Disarmed) state_ = ErrorTrapState::Armed;
}

std::optional<LineNumber> ErrorTrap::offerToErrorTrap(const RunTimeError& error,
                                                      ErrorRecord& record) {
  if (closed_) return std::nullopt;
  if (state_ == ErrorTrapState::Handling) return std::nullopt;
  if (error.number() < 1 || error.number() > 255) return std::nullopt;
  if (state_ == ErrorTrapState::Disarmed) return std::nullopt;
  record.number = error.number();
  record.position = error.position();
  record.line = error.line();
  state_ = ErrorTrapState::Handling;
  return target_;
}

}  // namespace canopex
