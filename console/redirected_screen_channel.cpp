/*
 * Passes screen text to a byte sink and counts columns itself, since the screen's cursor does not
 * follow redirected text.
 */
#include "console/redirected_screen_channel.h"

namespace canopex {

void RedirectedScreenChannel::writeByte(std::uint8_t byte) {
  const char c = static_cast<char>(byte);
  standardOutput_.write(std::string_view(&c, 1));
  ++column_;
}

void RedirectedScreenChannel::writeBytes(std::string_view bytes) {
  standardOutput_.write(bytes);
  column_ += static_cast<int>(bytes.size());
}

void RedirectedScreenChannel::endLine() {
  standardOutput_.write("\r\n");
  column_ = 1;
}

bool RedirectedScreenChannel::lineEndNeededBefore(std::size_t length) const {
  return lineEndNeededAt(column_, length);
}

// The screen's own line end moves just the echo cursor; the final endLine() sends CR LF and
// restarts column_ at 1.
void RedirectedScreenChannel::endTypedLine(std::string_view typed) {
  screen_.endLine();
  standardOutput_.write(typed);
  endLine();
}

void RedirectedScreenChannel::writeDirect(std::string_view bytes) { standardOutput_.write(bytes); }

}  // namespace canopex
