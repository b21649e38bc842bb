#pragma once
// The fixed text of each run-time error number, as the fatal report and the
// line input's refusals show it.
#include <cstdint>
#include <string_view>

namespace canopex::runtime {

// "Unprintable error" for a number without a text.
std::string_view messageText(std::uint16_t number);

}  // namespace canopex::runtime
