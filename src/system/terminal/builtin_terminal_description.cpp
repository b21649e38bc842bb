// The terminal's description where there is no terminfo database (the web
// build): every terminal is described by the built-in ANSI sequences.
#include "system/terminal/terminal_description.h"

namespace canopex::system {

TerminalDescription describeTerminal(const char*, int) {
  TerminalDescription description;
  description.kind = TerminalDescription::Kind::Described;
  return description;
}

}  // namespace canopex::system
