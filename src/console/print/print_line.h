#pragma once
// One whole line on a writer: a line end first when the text would not fit the
// rest of the current line, then the text, then the writer's line end.
#include <string_view>

#include "console/print/text_writer.h"

namespace canopex::console {

void printLine(TextWriter& writer, std::string_view text);

}  // namespace canopex::console
