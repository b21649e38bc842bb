#pragma once
// The console's text when standard output is not the console: bytes to standard
// output with CR LF line ends, and a column counter in place of the cursor
// column. The cells get only the echo of typed lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/print/byte_sink.h"
#include "console/print/console_writer.h"
#include "console/screen/console_screen.h"

namespace canopex::console {

class RedirectedOutputWriter : public ConsoleWriter {
 public:
  RedirectedOutputWriter(ConsoleScreen& screen, ByteSink& standardOutput)
      : screen_(screen), standardOutput_(standardOutput) {}

  void writeByte(std::uint8_t byte) override;
  void writeBytes(std::string_view bytes) override;
  void endLine() override;
  bool lineEndNeededBefore(std::size_t length) const override;

  // The echo's cursor moves to the next row; standard output gets the whole
  // typed text and CR LF.
  void endTypedLine(std::string_view typed) override;
  // The bytes as they are.
  void writeDirect(std::string_view bytes) override;

  // The column the next byte would stand in, from 1.
  int outputColumn() const { return column_; }

 private:
  ConsoleScreen& screen_;
  ByteSink& standardOutput_;
  int column_ = 1;
};

}  // namespace canopex::console
