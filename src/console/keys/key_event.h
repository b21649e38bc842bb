#pragma once
// One key from the keyboard queue: a character code and the PC scan code.
// Character code 0 (or 224/240 from an enhanced keyboard) marks an extended key;
// the pair 0, 0 is Ctrl+Break.
#include <cstdint>

namespace canopex::console {

struct KeyEvent {
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;
  friend constexpr bool operator==(KeyEvent, KeyEvent) = default;
};

inline constexpr KeyEvent ctrlBreak{0, 0};
inline constexpr std::uint8_t ctrlC = 3;

// The break key, which stops a line input and long output alike: Ctrl+Break,
// or Ctrl+C whatever its scan code.
constexpr bool isBreakKey(KeyEvent key) { return key == ctrlBreak || key.character == ctrlC; }

}  // namespace canopex::console
