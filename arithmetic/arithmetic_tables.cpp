// The operations of each arithmetic one at a time, from its value interface:
// faults are told from the operands and the result, so no floating-point
// exception state is needed.
#include <limits>

#include "arithmetic/detail/arithmetic.h"
#include "arithmetic/detail/arithmetic_faults.h"
#include "arithmetic/detail/backends.h"

namespace canopex {

namespace {

// Each operation by itself; the chain state it marks is not read, the checks
// raise the faults instead.
template <class Backend>
struct OneAtATime {
  using Number = typename Backend::Number;
  static Number in(Extended value) { return Backend::fromExtended(value); }
  static Extended out(Number value) { return Backend::toExtended(value); }

  static Extended add(Extended a, Extended b) {
    ChainState unread;
    return checkedResult(a, b, out(Backend::add(in(a), in(b), unread)));
  }
  static Extended multiply(Extended a, Extended b) {
    ChainState unread;
    return checkedResult(a, b, out(Backend::multiply(in(a), in(b), unread)));
  }
  static Extended divide(Extended a, Extended b) {
    checkDivisor(a, b);
    ChainState unread;
    return checkedResult(a, b, out(Backend::divide(in(a), in(b), unread)));
  }
  static Extended squareRoot(Extended a) {
    checkSquareRootOperand(a);
    ChainState unread;
    return out(Backend::squareRoot(in(a), unread));
  }

  static constexpr Arithmetic table{add, multiply, divide, squareRoot, Backend::reset};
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

const Arithmetic& softwareArithmetic() { return OneAtATime<Software>::table; }

}  // namespace canopex
