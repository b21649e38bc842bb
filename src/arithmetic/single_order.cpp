#include "arithmetic/single_order.h"

#include "arithmetic/extended.h"

namespace canopex::arithmetic {

bool singleLess(Single a, Single b) {
  // +0 up to +infinity: the sign clear and no NaN's pattern above infinity's.
  constexpr std::uint32_t positiveInfinity = 0x7f800000;
  if (a.bits <= positiveInfinity && b.bits <= positiveInfinity) return a.bits < b.bits;
  return compareLess(load(a), load(b));
}

}  // namespace canopex::arithmetic
