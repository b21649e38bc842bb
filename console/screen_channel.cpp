#include "console/screen_channel.h"

namespace canopex {

namespace {
constexpr std::size_t longestLine = 255;
}  // namespace

ScreenChannel::ScreenChannel(ConsoleScreen& screen, ByteSink& standardOutput,
                             bool outputIsConsole)
    : screen_(screen), standardOutput_(standardOutput), outputIsConsole_(outputIsConsole) {}

void ScreenChannel::writeByte(std::uint8_t byte) {
  if (outputIsConsole_) {
    screen_.writeChar(byte);
    return;
  }
  const char c = static_cast<char>(byte);
  standardOutput_.write(std::string_view(&c, 1));
  screen_.setOutputColumn(screen_.outputColumn() + 1);
}

void ScreenChannel::endLine() {
  if (outputIsConsole_) {
    screen_.endLine();
    return;
  }
  standardOutput_.write("\r\n");
  screen_.setOutputColumn(1);
}

bool ScreenChannel::lineEndNeededBefore(std::size_t length) const {
  const int column = outputIsConsole_ ? screen_.cursorColumn() : screen_.outputColumn();
  if (column == 1) return false;
  const auto rest = static_cast<std::size_t>(screenColumns - (column - 1) > 0
                                                 ? screenColumns - (column - 1)
                                                 : 0);
  return length > longestLine || length > rest;
}

void ScreenChannel::writeText(std::string_view text) {
  for (const char c : text) writeByte(static_cast<std::uint8_t>(c));
}

void ScreenChannel::endTypedLine(std::string_view typed) {
  screen_.endLine();
  if (outputIsConsole_) return;
  standardOutput_.write(typed);
  standardOutput_.write("\r\n");
  screen_.setOutputColumn(1);
}

}  // namespace canopex
