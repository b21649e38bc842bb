#pragma once
// The PC keyboard's keys as the program knows them: the scan codes of the
// keys, the control characters it gives a meaning to, and the table of the
// extended keys (character code 0 and a scan code) with what each does.
#include <cstdint>
#include <span>
#include <string_view>

#include "console/keys/editor_function.h"
#include "console/keys/key_event.h"

namespace canopex::console {

// Control characters, by the key that types them (Ctrl+C, the break key's, is
// ctrlC in key_event.h).
namespace ascii {
inline constexpr std::uint8_t nul = 0;  // Ctrl+2
inline constexpr std::uint8_t bell = 7, backspace = 8, tab = 9, lineFeed = 10, carriageReturn = 13,
                              esc = 27, del = 127;
inline constexpr std::uint8_t ctrlBackslash = 28, ctrlRightBracket = 29, ctrlCaret = 30,
                              ctrlUnderscore = 31;
}  // namespace ascii

// Character 253: dropped by the key poll and by the line editor alike.
inline constexpr std::uint8_t discardedCharacter = 253;

// Scan codes. The ordinary keys' are those of their key (the US layout);
// the extended keys' come with character code 0.
namespace scan {
// Ordinary keys with a character of their own, and the keypad's.
inline constexpr std::uint8_t esc = 1, backspace = 14, tab = 15, enter = 28;
inline constexpr std::uint8_t keypadStar = 55, keypadMinus = 74, keypadPlus = 78;
// Ctrl+2: NUL with the scan code of the key 2, an extended key.
inline constexpr std::uint8_t ctrl2 = 3;
// The cursor and editing block.
inline constexpr std::uint8_t home = 71, up = 72, pgUp = 73, left = 75, centre = 76, right = 77, end = 79,
                              down = 80, pgDn = 81, ins = 82, del = 83;
// Function keys.
inline constexpr std::uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66,
                              f9 = 67, f10 = 68, f11 = 133, f12 = 134;
inline constexpr std::uint8_t shiftF1 = 84, shiftF10 = 93, ctrlF1 = 94, ctrlF10 = 103, altF1 = 104,
                              altF10 = 113;
inline constexpr std::uint8_t shiftF11 = 135, shiftF12 = 136, ctrlF11 = 137, ctrlF12 = 138, altF11 = 139,
                              altF12 = 140;
// Shift+Tab and the Ctrl and Alt forms of the cursor block, Tab, Enter, Esc.
inline constexpr std::uint8_t shiftTab = 15;
inline constexpr std::uint8_t ctrlPrtSc = 114, ctrlLeft = 115, ctrlRight = 116, ctrlEnd = 117,
                              ctrlPgDn = 118, ctrlHome = 119, ctrlPgUp = 132, ctrlUp = 141,
                              ctrlCentre = 143, ctrlDown = 145, ctrlIns = 146, ctrlDel = 147,
                              ctrlTab = 148;
inline constexpr std::uint8_t altEsc = 1, altBackspace = 14, altEnter = 28, altHome = 151, altUp = 152,
                              altPgUp = 153, altLeft = 155, altRight = 157, altEnd = 159,
                              altDown = 160, altPgDn = 161, altIns = 162, altDel = 163,
                              altTab = 165;
// Alt with the top row, 1 to 9, 0, - and =, in that order.
inline constexpr std::uint8_t alt1 = 120, alt9 = 128, alt0 = 129, altMinus = 130, altEquals = 131;
// Alt with a letter or punctuation key has that key's scan code; the letter
// rows begin and end here.
inline constexpr std::uint8_t altQ = 16, altP = 25, altA = 30, altL = 38, altZ = 44, altM = 50;
inline constexpr std::uint8_t altLeftBracket = 26, altRightBracket = 27, altSemicolon = 39,
                              altQuote = 40, altBackquote = 41, altBackslash = 43, altComma = 51,
                              altPeriod = 52, altSlash = 53;
}  // namespace scan

// One run of extended keys in the table: scan codes first to last.
struct ExtendedKeys {
  std::uint8_t first;
  std::uint8_t last;
  std::string_view name;
  // What the line editor does with the key.
  EditorFunction editor;
  // True when the key poll hands the key out (0 and the scan code); the poll
  // and the editor drop the others.
  bool polled;
};

// Every extended key the program knows, by scan code, lowest first: those the
// key poll passes on, and those the terminal's keys give that it drops.
std::span<const ExtendedKeys> extendedKeyTable();

// The table's entry for `scanCode`, or nullptr for a scan code it lacks.
const ExtendedKeys* findExtendedKey(std::uint8_t scanCode);

}  // namespace canopex::console
