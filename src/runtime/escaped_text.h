#pragma once
// Text put into a message for standard error, which is often a terminal: each
// control byte (0 to 31, 127) is written out as a backslash and three octal
// digits, so that nothing a user passed in acts on the terminal.
#include <string>
#include <string_view>

namespace canopex::runtime {

std::string withControlBytesEscaped(std::string_view text);

}  // namespace canopex::runtime
