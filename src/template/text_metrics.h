#pragma once
// The width of text in the template's monospaced face, worked out here rather
// than asked of a font: the layout and every drawing of it agree on it, with
// or without fonts installed.
#include <cstddef>
#include <string_view>

namespace canopex::templates {

// The advance of one character per unit of the face's size.
inline constexpr double characterAdvance = 0.6;

// Characters, not bytes: a UTF-8 continuation byte adds nothing.
inline double textWidth(std::string_view text, double size) {
  std::size_t characters = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  return static_cast<double>(characters) * characterAdvance * size;
}

}  // namespace canopex::templates
