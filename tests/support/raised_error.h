#pragma once
// layer: runtime
// The number of the run-time error that an action raises, or none.
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/run_time_error.h"

namespace canopex::testing_support {

template <class Action>
std::optional<std::uint16_t> raisedError(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const runtime::RunTimeError& raised) {
    return raised.number();
  }
  return std::nullopt;
}

}  // namespace canopex::testing_support
