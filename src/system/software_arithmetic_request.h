#pragma once
// The environment entry "NO87=": when present, the software arithmetic is used,
// and a value that is not all blanks is echoed without its leading blanks.
#include <string>

namespace canopex::system {

struct SoftwareArithmeticRequest {
  bool requested = false;
  std::string echo;  // empty: nothing to echo
};

SoftwareArithmeticRequest findSoftwareArithmeticRequest(const char* const* environment);

}  // namespace canopex::system
