/*
 * Appends ANSI cursor and scroll-region sequences to the caller's buffer, numbers in decimal.
 */
#include "terminal/terminal_sequences.h"

namespace canopex::terminal {

void TerminalSequences::ansiCursorTo(std::string& out, int row, int column) {
  out += "\x1b[";
  // Row 1 is left out only with column 1: 1,1 gives ESC[H, 5,1 gives ESC[5H, 1,7 gives ESC[1;7H.
  if (row != 1 || column != 1) out += std::to_string(row);
  if (column != 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
}

void TerminalSequences::ansiScrollRegion(std::string& out, int top, int bottom) {
  out += "\x1b[";
  out += std::to_string(top);
  out += ';';
  out += std::to_string(bottom);
  out += 'r';
}

}  // namespace canopex::terminal
