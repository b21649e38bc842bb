#include "console/keys/key_translation.h"

namespace canopex {

namespace {

struct ScanRange {
  std::uint8_t first;
  std::uint8_t last;
};

// Ctrl+2, Shift+Tab, the Alt letters, F1..F10, the cursor block, the shifted
// function keys, the Ctrl cursor keys, the Alt digits, F11 and F12.
constexpr ScanRange knownScanCodes[] = {
    {3, 3},     {15, 15},   {16, 25},   {30, 38},   {44, 50},   {59, 68},   {71, 73},
    {75, 75},   {77, 77},   {79, 83},   {84, 113},  {114, 119}, {120, 131}, {132, 132},
    {133, 140},
};

constexpr std::uint8_t discardedCharacter = 253;

}  // namespace

bool isExtendedKey(KeyEvent key) {
  if (key.character == 0) return true;
  return (key.character == 224 || key.character == 240) && key.scanCode != 0;
}

bool isKnownExtendedScanCode(std::uint8_t scanCode) {
  for (const ScanRange range : knownScanCodes) {
    if (scanCode >= range.first && scanCode <= range.last) return true;
  }
  return false;
}

std::string translateKey(KeyEvent key) {
  if (!isExtendedKey(key)) {
    if (key.character == discardedCharacter) return {};
    return std::string(1, static_cast<char>(key.character));
  }
  if (key == ctrlBreak || !isKnownExtendedScanCode(key.scanCode)) return {};
  return std::string{'\0', static_cast<char>(key.scanCode)};
}

}  // namespace canopex
