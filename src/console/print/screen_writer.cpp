/*
 * Puts text into the screen's cells, whose cursor also answers the fit rule. Printed text is
 * reported to the pace only once it is on the screen, so a present made there includes it.
 */
#include "console/print/screen_writer.h"

namespace canopex::console {

void ScreenWriter::writeByte(std::uint8_t byte) {
  screen_.writeChar(byte);
  if (pace_ != nullptr) pace_->written();
}

void ScreenWriter::writeBytes(std::string_view bytes) {
  screen_.writeText(bytes);
  if (pace_ != nullptr) pace_->written(bytes.size());
}

void ScreenWriter::endLine() {
  screen_.endLine();
  if (pace_ != nullptr) pace_->written();
}

bool ScreenWriter::lineEndNeededBefore(std::size_t length) const {
  return lineEndNeededAt(screen_.cursorColumn(), length);
}

void ScreenWriter::endTypedLine(std::string_view) { screen_.endLine(); }

void ScreenWriter::writeDirect(std::string_view bytes) {
  for (const char byte : bytes) {
    if (byte != '\r' && byte != '\n') {
      screen_.writeChar(static_cast<std::uint8_t>(byte));
      continue;
    }
    // Column 81 still owes a row move: after 80 characters on row 5, CR lands on row 6, and LF
    // then on row 7.
    if (screen_.cursorColumn() == pendingColumn) screen_.endLine();
    if (byte == '\r') {
      screen_.setCursor(screen_.cursorRow(), 1);
    } else {
      screen_.lineFeed();
    }
  }
}

}  // namespace canopex::console
