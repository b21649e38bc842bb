#include "console/print_line.h"

#include <cstdint>

namespace canopex {

void printLine(TextChannel& channel, std::string_view text) {
  if (channel.lineEndNeededBefore(text.size())) channel.endLine();
  for (const char byte : text) channel.writeByte(static_cast<std::uint8_t>(byte));
  channel.endLine();
}

}  // namespace canopex
