#pragma once
// Reading one Single typed after a prompt. A line that does not convert is
// refused on the spot ("Overflow" or "Type mismatch" when the conversion said
// so, then "Redo from start") and the prompt comes again; the caller only ever
// gets a value.
#include <string_view>

#include "arithmetic/single.h"
#include "console/input/line_editor.h"
#include "console/print/console_writer.h"

namespace canopex::console {

arithmetic::Single readSingle(ConsoleWriter& output, LineEditor& editor, std::string_view prompt);

}  // namespace canopex::console
