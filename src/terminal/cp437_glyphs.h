#pragma once
// The glyphs of the PC character set (code page 437) as Unicode, and the bytes
// a terminal is sent to show one: UTF-8, or plain ASCII with a substitute when
// the terminal's character set is not UTF-8.
#include <cstdint>
#include <optional>
#include <string>

namespace canopex::terminal {

enum class GlyphEncoding { Utf8, Ascii };

// The code point of the glyph of a byte; control codes are their graphic
// glyphs (1 is U+263A), 0 is a blank and 255 the no-break space.
char32_t cp437CodePoint(std::uint8_t byte);

// The byte whose glyph is this code point, for typed characters: ASCII 32..126
// as themselves, the glyphs of 127..255; none for anything else.
std::optional<std::uint8_t> cp437ByteFor(char32_t codePoint);

// Appends what the terminal is sent to show the byte's glyph in one cell.
// 0 and 255 show as a blank; in Ascii, 32..126 are themselves and every other
// byte is the substitute.
void appendGlyph(std::string& out, std::uint8_t byte, GlyphEncoding encoding);

inline constexpr char glyphSubstitute = '?';

// The UTF-8 bytes of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace canopex::terminal
