#pragma once
// One whole line on a channel: a line end first when the text would not fit the
// rest of the current line, then the text, then the channel's line end.
#include <string_view>

#include "console/text_channel.h"

namespace canopex {

void printLine(TextChannel& channel, std::string_view text);

}  // namespace canopex
