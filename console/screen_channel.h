#pragma once
// The screen side of a print statement: characters into the cells at the
// cursor, or, when standard output is not the console, bytes to standard output
// with CR LF line ends and a column counter in place of the cursor column.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/byte_sink.h"
#include "console/console_screen.h"
#include "console/text_channel.h"

namespace canopex {

class ScreenChannel : public TextChannel {
 public:
  ScreenChannel(ConsoleScreen& screen, ByteSink& standardOutput, bool outputIsConsole);

  void writeByte(std::uint8_t byte) override;
  void endLine() override;
  bool lineEndNeededBefore(std::size_t length) const override;

  void writeText(std::string_view text);
  // The line end after a typed line: the screen's cursor moves to the next row,
  // and redirected standard output gets the whole typed text and CR LF.
  void endTypedLine(std::string_view typed);

  bool outputIsConsole() const { return outputIsConsole_; }

 private:
  ConsoleScreen& screen_;
  ByteSink& standardOutput_;
  bool outputIsConsole_;
};

}  // namespace canopex
