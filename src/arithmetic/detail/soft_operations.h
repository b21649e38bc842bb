#pragma once
// The software model of the 80-bit operations. Each gives the result the 80-bit
// unit gives with every exception masked (64-bit precision, round to nearest):
// infinities on overflow, the default NaN on invalid operations. The faults are
// told from these results by the caller (arithmetic/detail/arithmetic_faults.h).
// Each operation has a second form, on the values of a chain: its lean path
// alone, on operands of any kind and with no test of their kind, for a result
// that stays normal and finite; anything else gives a value whose exponent is
// chain_number::notLean, and the chain takes the operation's general form.
#include "arithmetic/detail/operations.h"
#include "arithmetic/detail/soft_chain_number.h"
#include "arithmetic/extended.h"

// Marks an operation whose lean path the formulas' chains take in line. The
// chains are written in other files than the operations, so this acts where
// the build optimises across files at the link (the node build): there the
// operation is inlined into each formula, as it would be from a header, and a
// formula stays one function with its values in locals instead of passing
// them through memory at each operation. Clang's only: it is the node build's
// compiler, and GCC warns on the mark where the function is not inline.
#if defined(__clang__)
#define CANOPEX_INLINE_AT_LINK [[gnu::always_inline]]
#else
#define CANOPEX_INLINE_AT_LINK
#endif

namespace canopex::arithmetic::soft {

#define CANOPEX_DECLARE_BINARY(name, x87, operandFault) \
  Extended name(Extended a, Extended b);                 \
  ChainNumber name(ChainNumber a, ChainNumber b);
#define CANOPEX_DECLARE_UNARY(name, x87, operandFault) \
  Extended name(Extended a);                            \
  ChainNumber name(ChainNumber a);
CANOPEX_BINARY_OPERATIONS(CANOPEX_DECLARE_BINARY)
CANOPEX_UNARY_OPERATIONS(CANOPEX_DECLARE_UNARY)
#undef CANOPEX_DECLARE_BINARY
#undef CANOPEX_DECLARE_UNARY

}  // namespace canopex::arithmetic::soft
