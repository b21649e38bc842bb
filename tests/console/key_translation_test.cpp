/*
 * Checks, from one table, which bytes a key press is turned into. A key with a character gives
 * that character, and one without gives a zero byte followed by its scan code if the code is among
 * the known ones. Other keys give an empty string.
 */
#include "console/keys/key_translation.h"

#include <gtest/gtest.h>

#include <string>

namespace canopex::console {
namespace {

// The key lists its character first and its scan code second; empty bytes mean that the key is
// dropped.
struct TranslationCase {
  KeyEvent key;
  std::string bytes;
};

// Built from a list of characters, so the leading zero byte counts and the result is two bytes
// long.
std::string extended(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

TEST(KeyTranslation, OrdinaryKnownAndDiscardedKeys) {
  // Many scan codes sit at the edges of accepted ranges: 16 and 25 translate, 26 does not.
  // Character 224 depends on its scan code: with 0 it is the character itself, with 72 it marks an
  // extended key.
  const TranslationCase cases[] = {
      {{'a', 30}, "a"},
      {{13, 28}, "\r"},
      {{3, 46}, "\x03"},          // Ctrl+C ends a key wait
      {{27, 1}, "\x1b"},
      {{255, 0}, "\xff"},
      {{224, 0}, "\xe0"},         // the character 224 typed as itself
      {{253, 0}, ""},             // character 253 is dropped
      {ctrlBreak, ""},            // Ctrl+Break does nothing here
      {{0, 3}, extended(3)},      // Ctrl+2
      {{0, 15}, extended(15)},    // Shift+Tab
      {{0, 16}, extended(16)},    {{0, 25}, extended(25)},   {{0, 26}, ""},
      {{0, 29}, ""},              {{0, 30}, extended(30)},   {{0, 38}, extended(38)},
      {{0, 39}, ""},              {{0, 43}, ""},             {{0, 44}, extended(44)},
      {{0, 50}, extended(50)},    {{0, 51}, ""},             {{0, 58}, ""},
      {{0, 59}, extended(59)},    {{0, 68}, extended(68)},   {{0, 69}, ""},
      {{0, 71}, extended(71)},    {{0, 73}, extended(73)},   {{0, 74}, ""},
      {{0, 75}, extended(75)},    {{0, 76}, ""},             // keypad 5
      {{0, 77}, extended(77)},    {{0, 78}, ""},             {{0, 79}, extended(79)},
      {{0, 83}, extended(83)},    {{0, 84}, extended(84)},   {{0, 113}, extended(113)},
      {{0, 114}, extended(114)},  {{0, 119}, extended(119)}, {{0, 120}, extended(120)},
      {{0, 131}, extended(131)},  {{0, 132}, extended(132)}, {{0, 140}, extended(140)},
      {{0, 141}, ""},             // Ctrl+Up
      {{0, 28}, ""},              // Alt+Enter
      {{224, 72}, extended(72)},  // Up on the enhanced keyboard's own block
      {{240, 77}, extended(77)},
      {{224, 141}, ""},
  };
  for (const TranslationCase& c : cases) {
    // The codes are widened to int so that a failure prints numbers and not raw characters.
    EXPECT_EQ(translateKey(c.key), c.bytes)
        << int{c.key.character} << "," << int{c.key.scanCode};
  }
}

}  // namespace
}  // namespace canopex::console
