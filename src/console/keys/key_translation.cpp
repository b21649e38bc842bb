/*
 * Tells ordinary keys from extended ones and turns both into the poll's bytes, with the key table
 * deciding which extended keys count.
 */
#include "console/keys/key_translation.h"

#include "console/keys/pc_keys.h"

namespace canopex::console {

bool isExtendedKey(KeyEvent key) {
  if (key.character == 0) return true;
  // Without a scan code these two are ordinary characters: 224 with 0 gives one byte, 224 with 71
  // gives 0 and 71.
  return (key.character == 224 || key.character == 240) && key.scanCode != 0;
}

bool isKnownExtendedScanCode(std::uint8_t scanCode) {
  const ExtendedKeys* keys = findExtendedKey(scanCode);
  return keys != nullptr && keys->polled;
}

std::string translateKey(KeyEvent key) {
  if (!isExtendedKey(key)) {
    if (key.character == discardedCharacter) return {};
    return std::string(1, static_cast<char>(key.character));
  }
  if (key == ctrlBreak || !isKnownExtendedScanCode(key.scanCode)) return {};
  return std::string{'\0', static_cast<char>(key.scanCode)};
}

}  // namespace canopex::console
