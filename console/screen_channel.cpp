/*
 * Writes a print statement's text into the screen's cells and then tells the pace, if there is
 * one, how much was written; that call may present the screen or throw BreakKeyPressed, with the
 * text already in the cells.
 */
#include "console/screen_channel.h"

namespace canopex {

void ScreenChannel::writeByte(std::uint8_t byte) {
  screen_.writeChar(byte);
  if (pace_ != nullptr) pace_->written();
}

void ScreenChannel::writeBytes(std::string_view bytes) {
  for (const char byte : bytes) screen_.writeChar(static_cast<std::uint8_t>(byte));
  if (pace_ != nullptr) pace_->written(bytes.size());
}

void ScreenChannel::endLine() {
  screen_.endLine();
  if (pace_ != nullptr) pace_->written();
}

bool ScreenChannel::lineEndNeededBefore(std::size_t length) const {
  return lineEndNeededAt(screen_.cursorColumn(), length);
}

void ScreenChannel::endTypedLine(std::string_view) { screen_.endLine(); }

void ScreenChannel::writeDirect(std::string_view bytes) {
  for (const char byte : bytes) {
    if (byte != '\r' && byte != '\n') {
      screen_.writeChar(static_cast<std::uint8_t>(byte));
      continue;
    }
    // At column 81 the wrap is still owed, so it is made before the control byte acts: LF after 80
    // characters moves down two rows, not one.
    if (screen_.cursorColumn() == pendingColumn) screen_.endLine();
    if (byte == '\r') {
      screen_.setCursor(screen_.cursorRow(), 1);
    } else {
      screen_.lineFeed();
    }
  }
}

}  // namespace canopex
