/*
 * Prints one line through the channel's own fit rule; empty text still produces a line end.
 */
#include "console/print_line.h"

#include <cstdint>

namespace canopex {

void printLine(TextChannel& channel, std::string_view text) {
  if (channel.lineEndNeededBefore(text.size())) channel.endLine();
  channel.writeBytes(text);
  channel.endLine();
}

}  // namespace canopex
