/*
 * The fit is asked before any byte goes out, because writing moves the column.
 */
#include "console/print/print_line.h"

#include <cstdint>

namespace canopex::console {

void printLine(TextWriter& writer, std::string_view text) {
  if (writer.lineEndNeededBefore(text.size())) writer.endLine();
  writer.writeBytes(text);
  writer.endLine();
}

}  // namespace canopex::console
