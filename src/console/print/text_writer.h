#pragma once
// The target of one print statement's text: the screen (or redirected standard
// output) or the printer. Plain lines, prompts and formatted fields all reach it
// as bytes, followed by the writer's own line end. A writer is the program's
// end of an output stream; the device's end is a ByteSink (standard output), a
// Display (the screen's cells shown) or a PrinterDevice.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace canopex::console {

class TextWriter {
 public:
  virtual ~TextWriter() = default;
  virtual void writeByte(std::uint8_t byte) = 0;
  // A run of bytes, as writeByte would write them one after another; a writer
  // that can take the run at once overrides it.
  virtual void writeBytes(std::string_view bytes) {
    for (const char byte : bytes) writeByte(static_cast<std::uint8_t>(byte));
  }
  virtual void endLine() = 0;
  // The fit rule of a plain line of `length` bytes: true when a line end must be
  // written before it because it would not fit the rest of the current line.
  virtual bool lineEndNeededBefore(std::size_t length) const = 0;
};

}  // namespace canopex::console
