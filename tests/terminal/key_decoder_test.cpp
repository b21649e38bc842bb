/*
 * Feeds the decoder the bytes a terminal may send and checks the keys that come out, each a pair
 * of character code and scan code. One table of sequences serves two tests: the first compares the
 * keys of each entry, the second adds generated sequences and compares the extended keys given
 * with the console's key table. The remaining tests feed a decoder in steps, to check what it
 * holds between reads, how it reads input that is not UTF-8, and what a reset drops.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys/pc_keys.h"

namespace canopex::terminal {
namespace {

using namespace console::scan;

// An extended key: character code 0 and the scan code.
constexpr console::KeyEvent ext(std::uint8_t code) { return {0, code}; }

// Both halves of a key count: 'a' and Ctrl+A have the same scan code, 30, and differ only in the
// character, 97 against 1.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<console::KeyEvent> keys;  // after the bytes and a pause
};

// The pause must come after the bytes and before the keys are taken, since it decides what the
// held bytes mean: a lone ESC becomes the Esc key and ESC [ becomes Alt+[, while a cut sequence
// such as ESC [1;5 gives nothing. The decoder belongs to the caller, so its state carries over
// from one call to the next.
std::vector<console::KeyEvent> decode(KeyDecoder& decoder, const std::string& bytes) {
  decoder.feed(bytes);
  decoder.inputIdle();
  std::vector<console::KeyEvent> keys;
  while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  return keys;
}

// Gives {'a', 30} as "(97,30)" and no keys as an empty text, so a failed comparison prints the
// codes as numbers.
std::string describe(const std::vector<console::KeyEvent>& keys) {
  std::string text;
  // Appended piece by piece: a chain of + on temporaries draws a false
  // -Wrestrict from GCC 12 at -O3.
  for (console::KeyEvent key : keys) {
    text += '(';
    text += std::to_string(key.character);
    text += ',';
    text += std::to_string(key.scanCode);
    text += ')';
  }
  return text;
}

// The modifier in a sequence is 1 plus the sum of shift 1, alt 2 and ctrl 4: 5 is Ctrl alone, and
// 8 is all three, which counts as Ctrl. Some literals are split because a hex escape takes in
// every hex digit that follows, so an "a" or "1" right behind one would become part of it. A NUL
// needs a string built with a count, as a plain literal would end there.
const std::vector<Case> cases = {
    // ordinary keys, with the scan code of their key
    {"letters and digits", "aZ5 ", {{'a', 30}, {'Z', 44}, {'5', 6}, {' ', 57}}},
    {"punctuation", "-.,/", {{'-', 12}, {'.', 52}, {',', 51}, {'/', 53}}},
    {"enter", "\r", {{13, 28}}},
    {"ctrl+j", "\n", {{10, 36}}},
    {"backspace as DEL and as ctrl+h", "\x7f\x08", {{8, 14}, {8, 14}}},
    {"tab", "\t", {{9, 15}}},
    {"ctrl+letters", "\x01\x03\x05\x14\x1a", {{1, 30}, {3, 46}, {5, 18}, {20, 20}, {26, 44}}},
    {"ctrl with punctuation",
     std::string("\x1c\x1d\x1e\x1f", 4) + std::string(1, '\0'),
     {{28, 43}, {29, 27}, {30, 7}, {31, 12}, {console::ascii::nul, ctrl2}}},
    {"lone esc", "\x1b", {{27, 1}}},
    {"esc esc", "\x1b\x1b", {{27, 1}, {27, 1}}},
    // typed characters beyond ASCII
    {"utf-8 with a glyph in the code page",
     "\xc3\xa9\xc3\x9c\xe2\x94\x80",
     {{130, 0}, {154, 0}, {196, 0}}},
    {"utf-8 without one is dropped",
     "\xe2\x82\xac"
     "a",
     {{'a', 30}}},
    {"broken utf-8 is dropped, the next byte kept",
     "\xc3"
     "a\xff"
     "b",
     {{'a', 30}, {'b', 48}}},
    {"overlong utf-8 is dropped", "\xc1\x81\xe0\x81\x81", {}},
    {"utf-8 cut short by the pause", "\xe2\x94", {}},
    // cursor and editing keys, normal and application forms
    {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {ext(up), ext(down), ext(right), ext(left)}},
    {"application arrows", "\x1bOA\x1bOD", {ext(up), ext(left)}},
    {"home and end",
     "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
     {ext(home), ext(end), ext(home), ext(end), ext(home), ext(end), ext(home), ext(end)}},
    {"ins del pgup pgdn",
     "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {ext(ins), ext(del), ext(pgUp), ext(pgDn)}},
    {"ctrl with cursor keys",
     "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
     {ext(ctrlLeft), ext(ctrlRight), ext(ctrlHome), ext(ctrlEnd), ext(ctrlPgUp), ext(ctrlPgDn)}},
    {"ctrl up and down, ins, del",
     "\x1b[1;5A\x1b[1;5B\x1b[2;5~\x1b[3;5~",
     {ext(ctrlUp), ext(ctrlDown), ext(ctrlIns), ext(ctrlDel)}},
    {"shift with cursor keys is the key", "\x1b[1;2D\x1b[1;2H", {ext(left), ext(home)}},
    {"alt with cursor keys",
     "\x1b[1;3D\x1b[1;3A\x1b[3;3~",
     {ext(altLeft), ext(altUp), ext(altDel)}},
    {"ctrl wins over alt and shift", "\x1b[1;8C", {ext(ctrlRight)}},
    {"lower-case arrows and the ^ and $ endings",
     "\x1bOd\x1b[c\x1b[3^\x1b[2$",
     {ext(ctrlLeft), ext(right), ext(ctrlDel), ext(ins)}},
    {"keypad 5", "\x1b[E", {ext(centre)}},
    // function keys
    {"f1 to f4 in ss3 form", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(f1), ext(f2), ext(f3), ext(f4)}},
    {"f1 to f4 in tilde form", "\x1b[11~\x1b[14~", {ext(f1), ext(f4)}},
    {"f5 to f12",
     "\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
     {ext(f5), ext(f6), ext(f10), ext(f11), ext(f12)}},
    {"f1 and f5 as ESC [ [ letter", "\x1b[[A\x1b[[E", {ext(f1), ext(f5)}},
    {"shift ctrl alt f1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {ext(shiftF1), ext(ctrlF1), ext(altF1)}},
    {"shift ctrl alt f10",
     "\x1b[21;2~\x1b[21;5~\x1b[21;3~",
     {ext(shiftF10), ext(ctrlF10), ext(altF10)}},
    {"modified f11 and f12",
     "\x1b[23;2~\x1b[24;2~\x1b[23;5~\x1b[24;5~\x1b[23;3~\x1b[24;3~",
     {ext(shiftF11), ext(shiftF12), ext(ctrlF11), ext(ctrlF12), ext(altF11), ext(altF12)}},
    {"old modifier form", "\x1bO5P", {ext(ctrlF1)}},
    {"shift+tab", "\x1b[Z", {ext(shiftTab)}},
    // alt as esc before the key
    {"alt+letters", "\x1bq\x1bP\x1bm", {ext(altQ), ext(altP), ext(altM)}},
    {"alt+digits, minus, equals",
     "\x1b"
     "1\x1b"
     "9\x1b"
     "0\x1b-\x1b=",
     {ext(alt1), ext(alt9), ext(alt0), ext(altMinus), ext(altEquals)}},
    {"alt+[ and alt+O told by the pause", "\x1b[", {ext(altLeftBracket)}},
    {"alt+O", "\x1bO", {{0, 24}}},
    {"esc before a key without an alt form", "\x1b!", {{27, 1}, {'!', 2}}},
    {"esc before a control byte", "\x1b\x01", {{27, 1}, {1, 30}}},
    // keys reported with their modifiers
    {"modified ordinary keys",
     "\x1b[27;5;9~\x1b[97;3u\x1b[97;5u\x1b[9;2u",
     {ext(ctrlTab), ext(altA), {1, 30}, ext(shiftTab)}},
    // what is no key is dropped whole
    {"unknown sequence", "\x1b[99~x", {{'x', 45}}},
    {"reports from the terminal", "\x1b[?1;2c\x1b[<0;3;4M\x1b[12;40R", {}},
    {"sequence cut by a control byte", "\x1b[1;\rx", {{13, 28}, {'x', 45}}},
    {"overlong sequence", "\x1b[" + std::string(100, '1') + "~z", {{'z', 44}}},
    {"sequence cut short by the pause", "\x1b[1;5", {}},
    // what the terminal reports on its own (mouse, focus, paste, replies) is
    // dropped whole; the keys around it stay
    {"x10 mouse report with any bytes",
     "a\x1b[M 5+\x1b[M\x1b\r\x7f"
     "b",
     {{'a', 30}, {'b', 48}}},
    {"x10 mouse report cut short by the pause", "\x1b[M !", {}},
    {"sgr mouse press and release", "\x1b[<0;12;5M\x1b[<0;12;5m\x1b[<64;200;100Mq", {{'q', 16}}},
    {"urxvt mouse report", "\x1b[32;12;5M\x1b[35;1;1Mq", {{'q', 16}}},
    {"osc ended by bel", "\x1b]11;rgb:0000/0000/0000\x07q", {{'q', 16}}},
    {"osc ended by st", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\q", {{'q', 16}}},
    {"dcs, apc and pm strings", "\x1bP1$r0m\x1b\\\x1b_app\x1b\\\x1b^pm\x07q", {{'q', 16}}},
    {"control bytes inside a string", "\x1b]2;a\rb\x7f\x1b\\q", {{'q', 16}}},
    {"string broken off by another escape", "\x1b]11;rgb\x1b[Aq", {ext(up), {'q', 16}}},
    {"string cut short by the pause", "\x1b]11;rgb:00", {}},
    {"string without its terminator gives up at the bound",
     "\x1b]" + std::string(KeyDecoder::longestString, 'x') + "q",
     {{'q', 16}}},
    {"bracketed paste keeps the pasted text",
     "\x1b[200~1 5\r\x1b[201~",
     {{'1', 2}, {' ', 57}, {'5', 6}, {13, 28}}},
    {"focus in and out", "\x1b[I\x1b[Oq", {{'q', 16}}},
    {"mode reports with intermediate bytes", "\x1b[?1049;2$y\x1b[1;2$y\x1b[2 qq", {{'q', 16}}},
    {"other replies", "\x1b[>0;95;0c\x1b[8;25;80t\x1b[?62;22cq", {{'q', 16}}},
    // the introducers of strings and of the X10 report, alone before a pause, are keys
    {"alt+] and alt+p before a pause", "\x1b]", {ext(altRightBracket)}},
    {"alt+p then esc before a pause", "\x1bP\x1b", {ext(altP), {27, 1}}},
    {"esc before _ and ^ before a pause", "\x1b_", {{27, 1}, {'_', 12}}},
    {"shift+tilde keys with $", "\x1b[3$\x1b[5$", {ext(del), ext(pgUp)}},
};

TEST(KeyDecoder, DecodesTheTableOfSequences) {
  for (const Case& c : cases) {
    // A new decoder for each entry, so that nothing left over from one can change the keys of the
    // next.
    KeyDecoder decoder;
    EXPECT_EQ(describe(decode(decoder, c.bytes)), describe(c.keys)) << c.name;
    // After the pause nothing may stay held, even where the bytes gave no key; a leftover would
    // swallow the start of the next key typed.
    EXPECT_FALSE(decoder.holdingBytes()) << c.name;
  }
}

// Every extended key the decoder gives is in the key table, where the key poll
// and the line editor find what to do with it; and each of the table's keys
// comes from some sequence, but for Ctrl+PrtSc, which no terminal sends.
TEST(KeyDecoder, GivesTheExtendedKeysOfTheKeyTable) {
  std::vector<std::string> inputs;
  for (const Case& c : cases) inputs.push_back(c.bytes);
  for (int byte = 0; byte < 256; ++byte) {
    // Built with a count, so that byte 0 makes a string of one byte and not an empty one.
    const std::string alone(1, static_cast<char>(byte));
    inputs.push_back(alone);
    inputs.push_back("\x1b" + alone);
    inputs.push_back("\x1b[[" + alone);
  }
  // The numbers reach past 24, the number of F12, and the modifiers cover all sums of four bits
  // plus 1. The final bytes 0x40 to 0x7E are the whole range that can end such a sequence. Most of
  // these combinations are no key at all and are here to show that they give no extended key
  // outside the table.
  for (int number = 0; number <= 30; ++number) {
    for (int modifier = 1; modifier <= 16; ++modifier) {
      for (char final = 0x40; final <= 0x7E; ++final) {
        const std::string n = std::to_string(number), m = std::to_string(modifier);
        inputs.push_back("\x1b[" + n + final);
        inputs.push_back("\x1b[" + n + ";" + m + final);
        // The older form, with the modifier straight after ESC O: ESC O5P is Ctrl+F1.
        inputs.push_back("\x1bO" + m + final);
      }
    }
  }
  for (int code = 0; code < 128; ++code) {
    for (int modifier = 1; modifier <= 16; ++modifier) {
      const std::string c = std::to_string(code), m = std::to_string(modifier);
      // The two reports of a modified key hold the same numbers in opposite order: here the
      // modifier comes before the character code, below it comes after. Ctrl+Tab is 27;5;9~ in
      // this form and would be 9;5u in the other.
      inputs.push_back("\x1b[27;" + m + ";" + c + "~");
      inputs.push_back("\x1b[" + c + ";" + m + "u");
    }
  }
  // Indexed by scan code, which is a single byte.
  std::vector<bool> given(256, false);
  for (const std::string& bytes : inputs) {
    KeyDecoder decoder;
    for (const console::KeyEvent key : decode(decoder, bytes)) {
      // Ordinary keys carry a character and are not looked up. Ctrl+2 has character 0 and so
      // counts as an extended key.
      if (key.character != 0) continue;
      EXPECT_NE(console::findExtendedKey(key.scanCode), nullptr)
          << describe({key}) << " from " << testing::PrintToString(bytes);
      given[key.scanCode] = true;
    }
  }
  for (const console::ExtendedKeys& keys : console::extendedKeyTable()) {
    bool any = false;
    // An entry spans the scan codes from first to last, and one code given within the span is
    // enough for it.
    for (int code = keys.first; code <= keys.last; ++code) any = any || given[static_cast<std::size_t>(code)];
    // Works both ways: Ctrl+PrtSc fails the test if some sequence does give it.
    EXPECT_EQ(any, keys.first != ctrlPrtSc) << keys.name;
  }
}

// Feeds without a pause, as when one sequence arrives over three reads. Were the Esc given out
// early, the rest would show up as the typed text "[1;5D".
TEST(KeyDecoder, HoldsAnEscapeUntilThePauseOrTheNextByte) {
  KeyDecoder decoder;
  decoder.feed(std::string("\x1b"));
  EXPECT_TRUE(decoder.holdingBytes());
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed(std::string("[1;5"));
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed(std::string("D"));  // the rest arrives in another read
  ASSERT_TRUE(decoder.hasKey());
  EXPECT_EQ(decoder.takeKey(), ext(ctrlLeft));
  EXPECT_FALSE(decoder.holdingBytes());
}

TEST(KeyDecoder, ReadsLatinOneWhenTheInputIsNotUtf8) {
  KeyDecoder decoder(false);
  // Each byte is a character of its own here: E9 is é, byte 130 of the code page, and A4 is the
  // currency sign, which the code page lacks, so it is dropped. Read as UTF-8, the same two bytes
  // would begin a three-byte character that the q breaks off.
  EXPECT_EQ(describe(decode(decoder, "\xe9\xa4q")), describe({{130, 0}, {'q', 16}}));
}

TEST(KeyDecoder, ResetDropsKeysAndHeldBytes) {
  KeyDecoder decoder;
  // Two finished keys and the start of a sequence, so that the reset has both to drop.
  decoder.feed(std::string("ab\x1b["));
  decoder.reset();
  EXPECT_FALSE(decoder.hasKey());
  EXPECT_FALSE(decoder.holdingBytes());
  // The same decoder goes on after the reset: with ESC [ still held, this A would come out as the
  // up arrow.
  EXPECT_EQ(describe(decode(decoder, "A")), describe({{'A', 30}}));
}

}  // namespace
}  // namespace canopex::terminal
