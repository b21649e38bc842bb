#pragma once
// layer: runtime
// Waits for an event that a test can only observe by looking again: polls
// `ready` every `step` until it holds or `limit` has passed (a generous limit,
// for a slow machine), and says whether it held.
#include <chrono>
#include <thread>

namespace canopex::testing_support {

template <class Ready>
bool awaitCondition(Ready&& ready, std::chrono::milliseconds limit = std::chrono::seconds(10),
                    std::chrono::milliseconds step = std::chrono::milliseconds(25)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(step);
  }
}

}  // namespace canopex::testing_support
