/*
 * Checks the mapping between code page 437 bytes and Unicode both ways, and the output of a glyph
 * as UTF-8 or plain ASCII. Known glyphs are pinned first, then a sweep shows that no two bytes
 * share a code point. The reverse lookup relies on that: with a shared glyph, one of the two bytes
 * could not be found again.
 */
#include "terminal/cp437_glyphs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace canopex::terminal {
namespace {

std::string shown(std::uint8_t byte, GlyphEncoding encoding) {
  std::string out;
  appendGlyph(out, byte, encoding);
  return out;
}

TEST(Cp437Glyphs, ShowsKeyGlyphsAsUtf8) {
  struct Case {
    std::uint8_t byte;
    const char* utf8;
  };
  const Case cases[] = {
      {'A', "A"},          {'~', "~"},          {1, "\u263A"},  {7, "\u2022"},  {13, "\u266A"},
      {27, "\u2190"},      {127, "\u2302"},     {130, "\u00E9"}, {158, "\u20A7"}, {196, "\u2500"},
      {219, "\u2588"},     {224, "\u03B1"},     {254, "\u25A0"}, {0, " "},       {255, " "},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(c.byte, GlyphEncoding::Utf8), c.utf8) << int(c.byte);
  EXPECT_EQ(shown(196, GlyphEncoding::Utf8), "\xE2\x94\x80");
}

TEST(Cp437Glyphs, ShowsOnlyAsciiWithoutUtf8) {
  EXPECT_EQ(shown('A', GlyphEncoding::Ascii), "A");
  EXPECT_EQ(shown('~', GlyphEncoding::Ascii), "~");
  EXPECT_EQ(shown(0, GlyphEncoding::Ascii), " ");
  EXPECT_EQ(shown(255, GlyphEncoding::Ascii), " ");
  for (int byte : {1, 13, 27, 127, 130, 196}) {
    EXPECT_EQ(shown(static_cast<std::uint8_t>(byte), GlyphEncoding::Ascii), std::string(1, glyphSubstitute)) << byte;
  }
}

TEST(Cp437Glyphs, EveryByteHasItsOwnPrintableGlyph) {
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = cp437CodePoint(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph, 0x20u) << byte;  // never a control character
    EXPECT_NE(glyph, 0x7Fu) << byte;
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph of " << byte << " twice";
  }
}

TEST(Cp437Glyphs, TypedCharactersFindTheirByte) {
  // The glyphs of bytes 1 to 31 have no way back, since those bytes would act as control keys when
  // typed.
  for (int byte = 127; byte < 256; ++byte) {
    EXPECT_EQ(cp437ByteFor(cp437CodePoint(static_cast<std::uint8_t>(byte))), byte) << byte;
  }
  EXPECT_EQ(cp437ByteFor(U'a'), 'a');
  EXPECT_EQ(cp437ByteFor(U'é'), 130);
  EXPECT_EQ(cp437ByteFor(U'\u00A0'), 255);
  EXPECT_EQ(cp437ByteFor(U'€'), std::nullopt);
  EXPECT_EQ(cp437ByteFor(U'☺'), std::nullopt);  // would be Ctrl+A
  EXPECT_EQ(cp437ByteFor(U'\n'), std::nullopt);
}

TEST(Cp437Glyphs, EncodesUtf8OfEveryLength) {
  std::string out;
  // One character for each UTF-8 length, 1 to 4 bytes, so 10 bytes in all.
  for (char32_t c : {U'\x41', U'\u00E9', U'\u2500', U'\U0001F600'}) appendUtf8(out, c);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x94\x80\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace canopex::terminal
