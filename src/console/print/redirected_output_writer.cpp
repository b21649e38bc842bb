/*
 * Sends text straight to standard output and counts columns itself: writes advance column_,
 * endLine resets it, and the fit rule reads it.
 */
#include "console/print/redirected_output_writer.h"

namespace canopex::console {

void RedirectedOutputWriter::writeByte(std::uint8_t byte) {
  const char c = static_cast<char>(byte);
  standardOutput_.write(std::string_view(&c, 1));
  ++column_;
}

void RedirectedOutputWriter::writeBytes(std::string_view bytes) {
  standardOutput_.write(bytes);
  column_ += static_cast<int>(bytes.size());
}

void RedirectedOutputWriter::endLine() {
  standardOutput_.write("\r\n");
  column_ = 1;
}

bool RedirectedOutputWriter::lineEndNeededBefore(std::size_t length) const {
  return lineEndNeededAt(column_, length);
}

void RedirectedOutputWriter::endTypedLine(std::string_view typed) {
  screen_.endLine();
  standardOutput_.write(typed);
  // This writer's own endLine, so the column returns to 1 and the typed bytes need no counting.
  endLine();
}

void RedirectedOutputWriter::writeDirect(std::string_view bytes) { standardOutput_.write(bytes); }

}  // namespace canopex::console
