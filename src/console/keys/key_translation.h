#pragma once
// A keyboard event as the key poll hands it out: one byte for an ordinary key,
// 0 and the scan code for a known extended key, nothing for a discarded one
// (character 253, Ctrl+Break, extended keys the program does not know).
#include <cstdint>
#include <string>

#include "console/keys/key_event.h"

namespace canopex::console {

// True for the character codes that mark an extended key: 0, and 224 or 240
// with a scan code (from the enhanced keyboard's extra keys).
bool isExtendedKey(KeyEvent key);

// True for the scan codes of the extended keys that the poll passes on.
bool isKnownExtendedScanCode(std::uint8_t scanCode);

std::string translateKey(KeyEvent key);

}  // namespace canopex::console
