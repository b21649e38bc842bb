/*
 * Passes text on to writeBytes and judges whether a line still fits on its row.
 */
#include "console/print/console_writer.h"

#include <algorithm>
#include <cstdint>

#include "console/screen/display.h"

namespace canopex::console {

namespace {
constexpr std::size_t longestLine = 255;
}  // namespace

void ConsoleWriter::writeText(std::string_view text) {
  writeBytes(text);
}

bool ConsoleWriter::lineEndNeededAt(int column, std::size_t length) {
  if (column == 1) return false;
  // Clamped before the cast: a column past the edge would otherwise become a huge unsigned
  // remainder.
  const auto rest = static_cast<std::size_t>(std::max(screenColumns - (column - 1), 0));
  return length > longestLine || length > rest;
}

}  // namespace canopex::console
