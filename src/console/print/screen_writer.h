#pragma once
// The console's text on the screen: characters into the cells at the cursor,
// and direct output where CR and LF move the cursor.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/print/console_writer.h"
#include "console/print/output_pace.h"
#include "console/screen/console_screen.h"

namespace canopex::console {

class ScreenWriter : public ConsoleWriter {
 public:
  // `pace`, when given, keeps printed text live on the display.
  explicit ScreenWriter(ConsoleScreen& screen, OutputPace* pace = nullptr)
      : screen_(screen), pace_(pace) {}

  void writeByte(std::uint8_t byte) override;
  void writeBytes(std::string_view bytes) override;
  void endLine() override;
  bool lineEndNeededBefore(std::size_t length) const override;

  // The typed text is on the screen already: the cursor moves to the next row.
  void endTypedLine(std::string_view typed) override;
  // CR and LF move the cursor; every other byte is a glyph.
  void writeDirect(std::string_view bytes) override;

 private:
  ConsoleScreen& screen_;
  OutputPace* pace_;
};

}  // namespace canopex::console
