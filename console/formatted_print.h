#pragma once
// One formatted print statement: a template whose runs of "#" are digit fields,
// filled with one or two Single values in turn. The literal text before the first
// field is written with the first value; the line end follows the last value.
#include <string>
#include <string_view>

#include "console/text_channel.h"
#include "runtime/single.h"

namespace canopex {

class FormattedPrint {
 public:
  // Opens the statement on `channel`; nothing is written yet.
  void beginFormattedPrint(TextChannel& channel, std::string_view templateText);
  // The next value; `last` ends the line after the template's trailing text.
  void printFormattedItem(Single value, bool last);
  // Drops the statement in progress (a raised error): nothing more is written.
  void discard();
  bool inProgress() const;
};

}  // namespace canopex
