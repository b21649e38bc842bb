/*
 * Feeds terminal input bytes to a KeyDecoder and compares the key events that come out, each a
 * character with a scan code. Bytes given to feed() either complete a key at once or stay held as
 * the start of a longer sequence. inputIdle() stands for a pause in the input and settles what is
 * held, as keys or as nothing. One table of sequences runs with a new decoder for each row; the
 * other tests cover a sequence split over several feeds, Latin-1 input and reset().
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace canopex {
namespace {

struct Case {
  const char* name;
  // A std::string rather than a pointer, because a row may contain a zero byte: the one for ctrl
  // with punctuation ends in one, and expects {0, 3} for it.
  std::string bytes;
  // An empty list means that the bytes are dropped and no key comes out.
  std::vector<KeyEvent> keys;  // after the bytes and a pause
};

// The decoder is the caller's, so that a test can choose its input mode and look at what it still
// holds afterwards.
std::vector<KeyEvent> decode(KeyDecoder& decoder, const std::string& bytes) {
  decoder.feed(bytes);
  // The keys are taken only after the pause, because a trailing escape is undecided until then:
  // "\x1b" becomes {27, 1} and "\x1b[" becomes alt+[, {0, 26}, through this call.
  decoder.inputIdle();
  std::vector<KeyEvent> keys;
  while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  return keys;
}

// Writes the keys as text, so that a failed comparison prints both lists readably. The character
// appears as its number, which keeps control characters legible: {27, 1} and {'a', 30} give
// "(27,1)(97,30)".
std::string describe(const std::vector<KeyEvent>& keys) {
  std::string text;
  // Appended piece by piece: a chain of + on temporaries draws a false
  // -Wrestrict from GCC 12 at -O3.
  for (KeyEvent key : keys) {
    text += '(';
    text += std::to_string(key.character);
    text += ',';
    text += std::to_string(key.scanCode);
    text += ')';
  }
  return text;
}

// Some literals are split, as in "\xc3" "a\xff" "b", because a hex escape swallows each hex digit
// after it and would take the letter too. The number after the semicolon in a cursor or function
// key sequence is 1 plus 1 for shift, 2 for alt and 4 for ctrl: 5 is ctrl, and 8 is all three,
// which must give the same 116 as ctrl+right alone. Rows that drop a sequence often end in a
// letter such as q, to show that decoding resumes at the very next byte.
const std::vector<Case> cases = {
    // ordinary keys, with the scan code of their key
    {"letters and digits", "aZ5 ", {{'a', 30}, {'Z', 44}, {'5', 6}, {' ', 57}}},
    {"punctuation", "-.,/", {{'-', 12}, {'.', 52}, {',', 51}, {'/', 53}}},
    {"enter", "\r", {{13, 28}}},
    {"ctrl+j", "\n", {{10, 36}}},
    {"backspace as DEL and as ctrl+h", "\x7f\x08", {{8, 14}, {8, 14}}},
    {"tab", "\t", {{9, 15}}},
    {"ctrl+letters", "\x01\x03\x05\x14\x1a", {{1, 30}, {3, 46}, {5, 18}, {20, 20}, {26, 44}}},
    {"ctrl with punctuation", std::string("\x1c\x1d\x1e\x1f", 4) + std::string(1, '\0'),
     {{28, 43}, {29, 27}, {30, 7}, {31, 12}, {0, 3}}},
    {"lone esc", "\x1b", {{27, 1}}},
    {"esc esc", "\x1b\x1b", {{27, 1}, {27, 1}}},
    // typed characters beyond ASCII
    {"utf-8 with a glyph in the code page", "\xc3\xa9\xc3\x9c\xe2\x94\x80", {{130, 0}, {154, 0}, {196, 0}}},
    {"utf-8 without one is dropped", "\xe2\x82\xac" "a", {{'a', 30}}},
    {"broken utf-8 is dropped, the next byte kept", "\xc3" "a\xff" "b", {{'a', 30}, {'b', 48}}},
    {"overlong utf-8 is dropped", "\xc1\x81\xe0\x81\x81", {}},
    {"utf-8 cut short by the pause", "\xe2\x94", {}},
    // cursor and editing keys, normal and application forms
    {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {{0, 72}, {0, 80}, {0, 77}, {0, 75}}},
    {"application arrows", "\x1bOA\x1bOD", {{0, 72}, {0, 75}}},
    {"home and end", "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
     {{0, 71}, {0, 79}, {0, 71}, {0, 79}, {0, 71}, {0, 79}, {0, 71}, {0, 79}}},
    {"ins del pgup pgdn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {{0, 82}, {0, 83}, {0, 73}, {0, 81}}},
    {"ctrl with cursor keys", "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
     {{0, 115}, {0, 116}, {0, 119}, {0, 117}, {0, 132}, {0, 118}}},
    {"ctrl up and down, ins, del", "\x1b[1;5A\x1b[1;5B\x1b[2;5~\x1b[3;5~", {{0, 141}, {0, 145}, {0, 146}, {0, 147}}},
    {"shift with cursor keys is the key", "\x1b[1;2D\x1b[1;2H", {{0, 75}, {0, 71}}},
    {"alt with cursor keys", "\x1b[1;3D\x1b[1;3A\x1b[3;3~", {{0, 155}, {0, 152}, {0, 163}}},
    {"ctrl wins over alt and shift", "\x1b[1;8C", {{0, 116}}},
    {"lower-case arrows and the ^ and $ endings", "\x1bOd\x1b[c\x1b[3^\x1b[2$", {{0, 115}, {0, 77}, {0, 147}, {0, 82}}},
    {"keypad 5", "\x1b[E", {{0, 76}}},
    // function keys
    {"f1 to f4 in ss3 form", "\x1bOP\x1bOQ\x1bOR\x1bOS", {{0, 59}, {0, 60}, {0, 61}, {0, 62}}},
    {"f1 to f4 in tilde form", "\x1b[11~\x1b[14~", {{0, 59}, {0, 62}}},
    {"f5 to f12", "\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", {{0, 63}, {0, 64}, {0, 68}, {0, 133}, {0, 134}}},
    {"f1 and f5 as ESC [ [ letter", "\x1b[[A\x1b[[E", {{0, 59}, {0, 63}}},
    {"shift ctrl alt f1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {{0, 84}, {0, 94}, {0, 104}}},
    {"shift ctrl alt f10", "\x1b[21;2~\x1b[21;5~\x1b[21;3~", {{0, 93}, {0, 103}, {0, 113}}},
    {"modified f11 and f12", "\x1b[23;2~\x1b[24;2~\x1b[23;5~\x1b[24;5~\x1b[23;3~\x1b[24;3~",
     {{0, 135}, {0, 136}, {0, 137}, {0, 138}, {0, 139}, {0, 140}}},
    {"old modifier form", "\x1bO5P", {{0, 94}}},
    {"shift+tab", "\x1b[Z", {{0, 15}}},
    // alt as esc before the key
    {"alt+letters", "\x1bq\x1bP\x1bm", {{0, 16}, {0, 25}, {0, 50}}},
    {"alt+digits, minus, equals", "\x1b" "1\x1b" "9\x1b" "0\x1b-\x1b=", {{0, 120}, {0, 128}, {0, 129}, {0, 130}, {0, 131}}},
    {"alt+[ and alt+O told by the pause", "\x1b[", {{0, 26}}},
    {"alt+O", "\x1bO", {{0, 24}}},
    {"esc before a key without an alt form", "\x1b!", {{27, 1}, {'!', 2}}},
    {"esc before a control byte", "\x1b\x01", {{27, 1}, {1, 30}}},
    // keys reported with their modifiers
    {"modified ordinary keys", "\x1b[27;5;9~\x1b[97;3u\x1b[97;5u\x1b[9;2u", {{0, 148}, {0, 30}, {1, 30}, {0, 15}}},
    // what is no key is dropped whole
    {"unknown sequence", "\x1b[99~x", {{'x', 45}}},
    {"reports from the terminal", "\x1b[?1;2c\x1b[<0;3;4M\x1b[12;40R", {}},
    {"sequence cut by a control byte", "\x1b[1;\rx", {{13, 28}, {'x', 45}}},
    {"overlong sequence", "\x1b[" + std::string(100, '1') + "~z", {{'z', 44}}},
    {"sequence cut short by the pause", "\x1b[1;5", {}},
    // what the terminal reports on its own (mouse, focus, paste, replies) is
    // dropped whole; the keys around it stay
    {"x10 mouse report with any bytes", "a\x1b[M 5+\x1b[M\x1b\r\x7f" "b", {{'a', 30}, {'b', 48}}},
    {"x10 mouse report cut short by the pause", "\x1b[M !", {}},
    {"sgr mouse press and release", "\x1b[<0;12;5M\x1b[<0;12;5m\x1b[<64;200;100Mq", {{'q', 16}}},
    {"urxvt mouse report", "\x1b[32;12;5M\x1b[35;1;1Mq", {{'q', 16}}},
    {"osc ended by bel", "\x1b]11;rgb:0000/0000/0000\x07q", {{'q', 16}}},
    {"osc ended by st", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\q", {{'q', 16}}},
    {"dcs, apc and pm strings", "\x1bP1$r0m\x1b\\\x1b_app\x1b\\\x1b^pm\x07q", {{'q', 16}}},
    {"control bytes inside a string", "\x1b]2;a\rb\x7f\x1b\\q", {{'q', 16}}},
    {"string broken off by another escape", "\x1b]11;rgb\x1b[Aq", {{0, 72}, {'q', 16}}},
    {"string cut short by the pause", "\x1b]11;rgb:00", {}},
    {"string without its terminator gives up at the bound",
     "\x1b]" + std::string(KeyDecoder::longestString, 'x') + "q", {{'q', 16}}},
    {"bracketed paste keeps the pasted text", "\x1b[200~1 5\r\x1b[201~", {{'1', 2}, {' ', 57}, {'5', 6}, {13, 28}}},
    {"focus in and out", "\x1b[I\x1b[Oq", {{'q', 16}}},
    {"mode reports with intermediate bytes", "\x1b[?1049;2$y\x1b[1;2$y\x1b[2 qq", {{'q', 16}}},
    {"other replies", "\x1b[>0;95;0c\x1b[8;25;80t\x1b[?62;22cq", {{'q', 16}}},
    // the introducers of strings and of the X10 report, alone before a pause, are keys
    {"alt+] and alt+p before a pause", "\x1b]", {{0, 27}}},
    {"alt+p then esc before a pause", "\x1bP\x1b", {{0, 25}, {27, 1}}},
    {"esc before _ and ^ before a pause", "\x1b_", {{27, 1}, {'_', 12}}},
    {"shift+tilde keys with $", "\x1b[3$\x1b[5$", {{0, 83}, {0, 73}}},
};

TEST(KeyDecoder, DecodesTheTableOfSequences) {
  for (const Case& c : cases) {
    // A new decoder for each row, so that bytes held or a string half skipped in one row cannot
    // change the keys of the next.
    KeyDecoder decoder;
    EXPECT_EQ(describe(decode(decoder, c.bytes)), describe(c.keys)) << c.name;
    // Giving no key is not enough for a sequence cut short, such as "\x1b[1;5": bytes still held
    // after the pause would join the next key typed.
    EXPECT_FALSE(decoder.holdingBytes()) << c.name;
  }
}

// The pieces ESC, "[1;5" and "D" together make ctrl+left, {0, 115}. The test calls feed() directly
// because decode() would add a pause after each piece, and the pause drops "\x1b[1;5" unfinished.
TEST(KeyDecoder, HoldsAnEscapeUntilThePauseOrTheNextByte) {
  KeyDecoder decoder;
  decoder.feed(std::string("\x1b"));
  EXPECT_TRUE(decoder.holdingBytes());
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed(std::string("[1;5"));
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed(std::string("D"));  // the rest arrives in another read
  ASSERT_TRUE(decoder.hasKey());
  EXPECT_EQ(decoder.takeKey(), (KeyEvent{0, 115}));
  EXPECT_FALSE(decoder.holdingBytes());
}

TEST(KeyDecoder, ReadsLatinOneWhenTheInputIsNotUtf8) {
  KeyDecoder decoder(false);
  // Each byte is a character of its own here: e9 is é, byte 130 in the code page, and a4 has no
  // glyph there, so it is dropped. As UTF-8, e9 would instead open a three-byte character.
  EXPECT_EQ(describe(decode(decoder, "\xe9\xa4q")), describe({{130, 0}, {'q', 16}}));
}

TEST(KeyDecoder, ResetDropsKeysAndHeldBytes) {
  KeyDecoder decoder;
  // Leaves both kinds of state behind: two finished keys waiting to be taken, and the start of a
  // sequence still held.
  decoder.feed(std::string("ab\x1b["));
  decoder.reset();
  EXPECT_FALSE(decoder.hasKey());
  EXPECT_FALSE(decoder.holdingBytes());
  // Had "\x1b[" survived the reset, this A would complete the up arrow, {0, 72}, instead of giving
  // a plain A.
  EXPECT_EQ(describe(decode(decoder, "A")), describe({{'A', 30}}));
}

}  // namespace
}  // namespace canopex
