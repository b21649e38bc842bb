/*
 * Raises Overflow when an operation turns its operands into a new NaN or infinity.
 */
#include "arithmetic/detail/arithmetic_faults.h"

#include "arithmetic/detail/extended_format.h"
#include "runtime/run_time_error.h"

namespace canopex::arithmetic {

namespace {

bool finite(Extended value) { return biasedExponent(value) != exponentMask; }

}  // namespace

Extended checkedSpecialResult(Extended a, Extended b, Extended result) {
  if (isNaN(result) && !isNaN(a) && !isNaN(b)) runtime::raiseRunTimeError(runtime::error::Overflow);
  // An infinite operand may pass through: infinity + 1 returns infinity, while 1 / 0 raises.
  if (isInfinite(result) && finite(a) && finite(b))
    runtime::raiseRunTimeError(runtime::error::Overflow);
  return result;
}

}  // namespace canopex::arithmetic
