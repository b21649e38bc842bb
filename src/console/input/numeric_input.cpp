#include "console/input/numeric_input.h"

#include <string>

#include "numbers/typed_number.h"
#include "runtime/message_text.h"
#include "runtime/run_time_error.h"

namespace canopex {

Single readSingle(ConsoleWriter& output, LineEditor& editor, std::string_view prompt) {
  for (;;) {
    output.writeText(prompt);
    const std::string line = editor.readLine();
    output.endTypedLine(line);
    const TypedNumber number = convertTypedLine(line);
    if (number.refusal == Refusal::None) return number.value;

    output.endLine();
    if (number.refusal == Refusal::Overflow) {
      output.writeText(messageText(error::Overflow));
      output.endLine();
    } else if (number.refusal == Refusal::TypeMismatch) {
      output.writeText(messageText(error::TypeMismatch));
      output.endLine();
    }
    output.writeText("Redo from start");
    output.endLine();
  }
}

}  // namespace canopex
