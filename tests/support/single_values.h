#pragma once
// layer: arithmetic
// Singles written as float literals in tests, and read back as doubles for
// comparing and printing. Test-side conversions only: the arithmetic under test
// never sees a float.
#include <bit>
#include <cstdint>

#include "arithmetic/single.h"

namespace canopex::testing_support {

inline arithmetic::Single single(float value) {
  return arithmetic::singleFromBits(std::bit_cast<std::uint32_t>(value));
}
inline double valueOf(arithmetic::Single value) { return std::bit_cast<float>(value.bits); }

}  // namespace canopex::testing_support
