#pragma once
// layer: runtime
// The emulator that runs the cross-built program and its tests
// (CANOPEX_EMULATOR), or the empty text for a native build.
#include <cstdlib>
#include <string>

namespace canopex::testing_support {

inline std::string emulatorName() {
  const char* emulator = std::getenv("CANOPEX_EMULATOR");
  return emulator != nullptr ? emulator : "";
}

}  // namespace canopex::testing_support
