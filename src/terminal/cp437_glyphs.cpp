/*
 * Translates between code page 437 bytes and Unicode, and writes glyphs for a terminal. One table
 * of code points serves both directions; a second table, encoded from it on first use, lets
 * appendGlyph copy ready UTF-8 bytes instead of encoding each cell again. With the Ascii encoding
 * neither table is consulted.
 */
#include "terminal/cp437_glyphs.h"

#include <array>
#include <cstring>

namespace canopex::terminal {
namespace {

// The index is the byte itself, sixteen to a row, so the order must not change: 0xE3 is the fourth
// entry of the 0xE0 row, U'π'.
constexpr std::array<char32_t, 256> glyphs = {
    // 0x00: the control codes' graphic glyphs
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20..0x7E: ASCII, then the house at 0x7F
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80: accented letters, currency
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0: Greek and mathematics
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// The UTF-8 of every glyph, built once, with 0 and 255 shown as a blank.
struct EncodedGlyphs {
  // Four bytes hold the UTF-8 of any code point. The entries have no terminating zero, so a reader
  // must take the length from sizes.
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<std::uint8_t, 256> sizes{};
  EncodedGlyphs() {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text;
      // Byte 255 would otherwise be sent as a two-byte no-break space; here it becomes an ordinary
      // space.
      const bool blank = byte == 0 || byte == 255;
      appendUtf8(text, blank ? U' ' : glyphs[static_cast<std::size_t>(byte)]);
      std::memcpy(bytes[static_cast<std::size_t>(byte)].data(), text.data(), text.size());
      sizes[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(text.size());
    }
  }
};

const EncodedGlyphs& encodedGlyphs() {
  // Built on the first call, which C++ guarantees to happen once even with several threads.
  static const EncodedGlyphs table;
  return table;
}

}  // namespace

char32_t cp437CodePoint(std::uint8_t byte) { return glyphs[byte]; }

std::optional<std::uint8_t> cp437ByteFor(char32_t codePoint) {
  // In this range the byte equals the code point, so no search is needed.
  if (codePoint >= 32 && codePoint <= 126) return static_cast<std::uint8_t>(codePoint);
  // The search starts at 127, so glyphs that stand only among the control codes, such as U'☺' or
  // U'§', give no byte: a typed one cannot turn into a control code.
  for (int byte = 127; byte < 256; ++byte) {
    if (glyphs[static_cast<std::size_t>(byte)] == codePoint) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

// The first byte tells the length and each later one carries six bits under the mark 0x80. U+00E9
// gives C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29. U+2588 takes the three-byte branch
// and gives E2 96 88.
void appendUtf8(std::string& out, char32_t codePoint) {
  const auto c = static_cast<std::uint32_t>(codePoint);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Either way one byte adds one character, so text built from these calls keeps its columns. The
// blanks are tested before the printable range, as 0 and 255 would otherwise fall through to the
// substitute.
void appendGlyph(std::string& out, std::uint8_t byte, GlyphEncoding encoding) {
  if (encoding == GlyphEncoding::Utf8) {
    const auto& table = encodedGlyphs();
    out.append(table.bytes[byte].data(), table.sizes[byte]);
  } else if (byte == 0 || byte == 255) {
    out += ' ';
  } else if (byte >= 32 && byte <= 126) {
    out += static_cast<char>(byte);
  } else {
    out += glyphSubstitute;
  }
}

}  // namespace canopex::terminal
