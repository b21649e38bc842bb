/*
 * Walks the null-terminated environment to the first entry that starts with the key; later
 * duplicates are ignored.
 */
#include "system/software_arithmetic_request.h"

#include <string_view>

namespace canopex::system {

SoftwareArithmeticRequest findSoftwareArithmeticRequest(const char* const* environment) {
  constexpr std::string_view key = "NO87=";
  SoftwareArithmeticRequest request;
  if (environment == nullptr) return request;
  for (const char* const* entry = environment; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    if (!text.starts_with(key)) continue;
    request.requested = true;
    const std::string_view value = text.substr(key.size());
    const auto first = value.find_first_not_of(' ');
    // For "NO87=  on" this gives "on"; an empty or all-blank value finds nothing, so echo stays
    // empty though requested is true.
    if (first != std::string_view::npos) request.echo = value.substr(first);
    break;
  }
  return request;
}

}  // namespace canopex::system
