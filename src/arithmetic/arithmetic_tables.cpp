// The operations of each arithmetic one at a time, from its value interface:
// faults are told from the operands and the result, so no floating-point
// exception state is needed.
#include <limits>

#include "arithmetic/detail/arithmetic.h"
#include "arithmetic/detail/arithmetic_faults.h"
#include "arithmetic/detail/backends.h"

namespace canopex::arithmetic {

namespace {

// Each operation by itself; the chain state it marks is not read, the checks
// raise the faults instead.
template <class Backend>
struct OneAtATime {
  using Number = typename Backend::Number;
  static Number in(Extended value) { return Backend::fromExtended(value); }
  static Extended out(Number value) { return Backend::toExtended(value); }

#define CANOPEX_ONE_BINARY(name, x87, operandFault)                       \
  static Extended name(Extended a, Extended b) {                          \
    raiseOperandFault(operandFault(a, b));                                \
    ChainState unread;                                                    \
    return checkedResult(a, b, out(Backend::name(in(a), in(b), unread))); \
  }
#define CANOPEX_ONE_UNARY(name, x87, operandFault) \
  static Extended name(Extended a) {               \
    raiseOperandFault(operandFault(a));            \
    ChainState unread;                             \
    return out(Backend::name(in(a), unread));      \
  }
  CANOPEX_BINARY_OPERATIONS(CANOPEX_ONE_BINARY)
  CANOPEX_UNARY_OPERATIONS(CANOPEX_ONE_UNARY)
#undef CANOPEX_ONE_BINARY
#undef CANOPEX_ONE_UNARY

#define CANOPEX_ENTRY(name, x87, operandFault) name,
  static constexpr Arithmetic table{
      CANOPEX_BINARY_OPERATIONS(CANOPEX_ENTRY) CANOPEX_UNARY_OPERATIONS(CANOPEX_ENTRY) Backend::reset};
#undef CANOPEX_ENTRY
};

}  // namespace

const Arithmetic* hardwareArithmetic() {
#if CANOPEX_X87
  static_assert(std::numeric_limits<long double>::digits == 64 &&
                    std::numeric_limits<long double>::max_exponent == 16384,
                "long double must be the 80-bit extended format on x86");
  return &OneAtATime<X87>::table;
#else
  return nullptr;
#endif
}

const Arithmetic& softwareArithmetic() { return OneAtATime<SoftwareEach>::table; }

}  // namespace canopex::arithmetic
