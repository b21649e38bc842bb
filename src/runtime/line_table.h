#pragma once
// The program's line table: for every program line, the code position where its
// code begins. Lines without code (190, 200, 210) share the position of line 220.
#include <cstdint>

#include "runtime/code_position.h"

namespace canopex::runtime {

// Where the program's code was placed.
inline constexpr std::uint16_t programCodeSegment = 0x0F2C;

// The code position where a line's code begins; 0 for a line the table lacks.
std::uint16_t codeStartOf(LineNumber line);

// The line of a failing point: of the entries that start strictly before the
// offset, the one with the greatest position, the greatest line among equals.
LineNumber lineNumberAt(CodePosition position);

}  // namespace canopex::runtime
