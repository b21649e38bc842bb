// The sine of one Extended, each of its operations on its own (the formula is
// in detail/sine_chain.h, shared with the chains).
#include "arithmetic/detail/chain_value.h"
#include "arithmetic/detail/sine_chain.h"
#include "arithmetic/extended.h"

namespace canopex::arithmetic {

Extended sineOf(Extended x) {
  ChainState unused;
  return sineOf(ChainValue<Stepped>{x, &unused}).number;
}

}  // namespace canopex::arithmetic
