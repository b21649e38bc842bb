#pragma once
// The control sequences the display sends, as one terminal type spells them.
// The defaults are those of an ANSI terminal; a terminal description may
// leave out the optional ones (then they are not sent).
#include <functional>
#include <string>

namespace canopex::terminal {

struct TerminalSequences {
  // Appends the move of the cursor to row, column (both from 1).
  std::function<void(std::string& out, int row, int column)> cursorTo = ansiCursorTo;
  // Appends the scroll region of rows top..bottom (from 1); empty when the
  // terminal has none.
  std::function<void(std::string& out, int top, int bottom)> scrollRegion = ansiScrollRegion;
  std::string clear = "\x1b[H\x1b[2J";  // the whole screen blank, the cursor home
  std::string eraseToLineEnd = "\x1b[K";
  std::string eraseBelow = "\x1b[J";    // from the cursor to the end of the screen
  std::string wrapOff = "\x1b[?7l";
  std::string wrapOn = "\x1b[?7h";
  std::string hideCursor = "\x1b[?25l";  // optional
  std::string showCursor = "\x1b[?25h";  // optional
  // Optional: the cursor as an underline or a block, and its default shape.
  std::string underlineCursor = "\x1b[4 q";
  std::string blockCursor = "\x1b[2 q";
  std::string defaultCursor = "\x1b[0 q";

  static void ansiCursorTo(std::string& out, int row, int column);
  static void ansiScrollRegion(std::string& out, int top, int bottom);
};

}  // namespace canopex::terminal
