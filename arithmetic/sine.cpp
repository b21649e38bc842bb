// The sine of one Extended, each of its operations on its own (the formula is
// in sine_chain.h, shared with the chains kept in the x87 registers).
#include "arithmetic/extended.h"
#include "arithmetic/sine_chain.h"
#include "arithmetic/stepped_value.h"

namespace canopex {

Extended sineOf(Extended x) { return sineChain(SteppedValue{x}).value; }

}  // namespace canopex
