#pragma once
// One formatted print statement: a template whose runs of "#" are digit fields,
// filled with one or two Single values in turn. The literal text before the first
// field is written with the first value; the line end follows the last value.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "arithmetic/single.h"
#include "console/print/text_writer.h"
#include "numbers/numeric_field.h"

namespace canopex::console {

class FormattedPrint {
 public:
  // Opens the statement on `writer`; nothing is written yet.
  void begin(TextWriter& writer, std::string_view templateText);
  // The next value; `last` ends the line after the template's trailing text.
  void printItem(arithmetic::Single value, bool last);
  // Drops the statement in progress (a raised error): nothing more is written.
  void discard();
  bool inProgress() const;

 private:
  // Writes the literal text from the scan position up to the next field (which
  // becomes the current one) or to the end of the template.
  void scanToNextField();
  void write(std::string_view text);

  TextWriter* writer_ = nullptr;  // set while a statement is open
  std::string template_;
  std::size_t scanPosition_ = 0;
  std::optional<numbers::NumericField>
      field_;  // none before the first value and after the last field
};

}  // namespace canopex::console
