#pragma once
// The terminal's description in the terminfo database (ncurses' libtinfo),
// looked up for TERM: the sequences the display sends. A TERM that is not set
// or not in the database gives the sequences of an ANSI terminal, with a
// warning to show after the run; a terminal that cannot position the cursor
// cannot show the screen at all.
#include <string>

#include "terminal/terminal_sequences.h"

namespace canopex::system {

struct TerminalDescription {
  enum class Kind { Described, Unknown, NoCursorAddressing };
  Kind kind = Kind::Unknown;
  terminal::TerminalSequences sequences;  // ANSI unless Described
  std::string warning;                    // for Unknown: one line, no line end
  std::string problem;                    // for NoCursorAddressing: one line, no line end
};

// `term` is TERM's value (nullptr when unset); `fd` the terminal.
TerminalDescription describeTerminal(const char* term, int fd);

}  // namespace canopex::system
