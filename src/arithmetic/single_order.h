#pragma once
// Singles in order of their values, as compareLess on them loaded orders them,
// without the loads where the bits alone tell: two non-negative numbers (not
// NaN) are in the order of their bit patterns read as unsigned integers.
#include "arithmetic/single.h"

namespace canopex::arithmetic {

// a < b by value; false for equal or unordered operands (+0 and -0 are equal).
bool singleLess(Single a, Single b);

}  // namespace canopex::arithmetic
