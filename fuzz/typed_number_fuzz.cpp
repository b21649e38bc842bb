// Any bytes as a typed line: the conversion never faults, an accepted value is a
// finite Single, a refusal carries no value, and the outcome depends only on the
// line, not on blanks before or after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numbers/typed_number.h"

namespace {

bool same(canopex::numbers::TypedNumber a, canopex::numbers::TypedNumber b) {
  return a.refusal == b.refusal && a.value == b.value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 300) return 0;
  const std::string line(reinterpret_cast<const char*>(data), size);
  const canopex::numbers::TypedNumber result = canopex::numbers::convertTypedLine(line);
  switch (result.refusal) {
    case canopex::numbers::InputRefusal::None:
      if ((result.value.bits & 0x7F800000) == 0x7F800000) std::abort();  // not finite
      break;
    case canopex::numbers::InputRefusal::RedoOnly:
    case canopex::numbers::InputRefusal::Overflow:
    case canopex::numbers::InputRefusal::TypeMismatch:
      if (result.value.bits != 0) std::abort();
      break;
    default:
      std::abort();
  }
  if (!same(result, canopex::numbers::convertTypedLine(line))) std::abort();
  if (!same(result, canopex::numbers::convertTypedLine(" \t" + line))) std::abort();
  if (!same(result, canopex::numbers::convertTypedLine(line + "\n "))) std::abort();
  return 0;
}
