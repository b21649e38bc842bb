/*
 * Prompts, reads and converts in a loop that ends with a converted line or with an exception, such
 * as BreakKeyPressed from the editor, which passes straight through to the caller.
 */
#include "console/input/numeric_input.h"

#include <string>

#include "numbers/typed_number.h"
#include "runtime/message_text.h"
#include "runtime/run_time_error.h"

namespace canopex::console {

arithmetic::Single readSingle(ConsoleWriter& output, LineEditor& editor, std::string_view prompt) {
  for (;;) {
    output.writeText(prompt);
    const std::string line = editor.readLine();
    output.endTypedLine(line);
    const numbers::TypedNumber number = numbers::convertTypedLine(line);
    if (number.refusal == numbers::InputRefusal::None) return number.value;

    output.endLine();
    // Any refusal other than these two prints no reason, just the redo line before the prompt
    // comes again.
    if (number.refusal == numbers::InputRefusal::Overflow) {
      output.writeText(runtime::messageText(runtime::error::Overflow));
      output.endLine();
    } else if (number.refusal == numbers::InputRefusal::TypeMismatch) {
      output.writeText(runtime::messageText(runtime::error::TypeMismatch));
      output.endLine();
    }
    output.writeText("Redo from start");
    output.endLine();
  }
}

}  // namespace canopex::console
