#include "system/terminal/terminal_description.h"

#include <string_view>

#include "runtime/escaped_text.h"

// The terminfo header defines many short macros (lines, columns, ...): it
// comes last and stays in this file.
#include <term.h>

namespace canopex::system {
namespace {

// The capability without its padding: "$<5>", "$<50/>", "$<2*>" ask a slow
// terminal for a delay, which a terminal of today does not need; sent as they
// stand they would show as text.
std::string withoutPadding(std::string_view value) {
  std::string sequence;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value.substr(i, 2) == "$<") {
      const std::size_t end = value.find('>', i + 2);
      if (end != std::string_view::npos &&
          value.substr(i + 2, end - i - 2).find_first_not_of("0123456789.*/") == std::string_view::npos) {
        i = end;
        continue;
      }
    }
    sequence += value[i];
  }
  return sequence;
}

// A string capability of the description just set up, or nothing.
std::string capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return withoutPadding(value);
}

std::string withOneParameter(const std::string& capability, int parameter) {
  if (capability.empty()) return {};
  const char* expanded = tiparm(capability.c_str(), parameter);
  return expanded == nullptr ? std::string() : std::string(expanded);
}

terminal::TerminalSequences sequencesFromDescription() {
  terminal::TerminalSequences sequences;
  const std::string cup = capability("cup");
  sequences.cursorTo = [cup](std::string& out, int row, int column) {
    if (const char* move = tiparm(cup.c_str(), row - 1, column - 1)) out += move;
  };
  if (const std::string csr = capability("csr"); !csr.empty()) {
    sequences.scrollRegion = [csr](std::string& out, int top, int bottom) {
      if (const char* region = tiparm(csr.c_str(), top - 1, bottom - 1)) out += region;
    };
  } else {
    sequences.scrollRegion = nullptr;
  }
  // Those every such terminal has: the ANSI forms stay where a description
  // leaves them out.
  const auto take = [](std::string& target, const char* name) {
    if (std::string value = capability(name); !value.empty()) target = std::move(value);
  };
  take(sequences.clear, "clear");
  take(sequences.eraseToLineEnd, "el");
  take(sequences.eraseBelow, "ed");
  take(sequences.wrapOff, "rmam");
  take(sequences.wrapOn, "smam");
  // Those that are sent only where the description has them.
  sequences.hideCursor = capability("civis");
  sequences.showCursor = capability("cnorm");
  const std::string shape = capability("Ss");
  sequences.underlineCursor = withOneParameter(shape, 4);
  sequences.blockCursor = withOneParameter(shape, 2);
  sequences.defaultCursor = shape.empty() ? std::string() : capability("Se");
  return sequences;
}

}  // namespace

TerminalDescription describeTerminal(const char* term, int fd) {
  TerminalDescription description;
  if (term == nullptr || *term == '\0') {
    description.warning = "TERM is not set; the screen was drawn for an ANSI terminal";
    return description;
  }
  int status = 0;
  if (setupterm(const_cast<char*>(term), fd, &status) != 0 || status != 1) {
    description.warning =
        "terminal type '" + runtime::withControlBytesEscaped(term) +
        "' is not in the terminfo database; the screen was drawn for an ANSI terminal";
    return description;
  }
  if (capability("cup").empty()) {
    del_curterm(cur_term);
    description.kind = TerminalDescription::Kind::NoCursorAddressing;
    description.problem = "the terminal (TERM=" + runtime::withControlBytesEscaped(term) +
                          ") cannot position the cursor; run canopex in one that can, or with both "
                          "standard input and output redirected";
    return description;
  }
  description.kind = TerminalDescription::Kind::Described;
  description.sequences = sequencesFromDescription();
  // The sequences hold copies of what they need.
  del_curterm(cur_term);
  return description;
}

}  // namespace canopex::system
