#pragma once
// Where the console's text goes: the screen side of a print statement, the line
// end after a typed line, and the system's direct output (fatal report, end
// prompt). ScreenWriter puts it into the screen's cells; when standard output
// is not the console, RedirectedOutputWriter writes it there as bytes.
#include <cstddef>
#include <string_view>

#include "console/print/text_writer.h"

namespace canopex::console {

class ConsoleWriter : public TextWriter {
 public:
  void writeText(std::string_view text);
  // The line end after a line typed in the line editor, whose echo is `typed`.
  virtual void endTypedLine(std::string_view typed) = 0;
  virtual void writeDirect(std::string_view bytes) = 0;

 protected:
  // The fit rule of a plain line of `length` bytes with the output at `column`.
  static bool lineEndNeededAt(int column, std::size_t length);
};

}  // namespace canopex::console
