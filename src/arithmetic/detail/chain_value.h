#pragma once
// A value of a formula evaluated on one of the backends of backends.h: the
// backend's number and the state of the chain it belongs to. The operations
// are written once for every backend.
#include <cstdint>

#include "arithmetic/detail/backends.h"
#include "arithmetic/detail/extended_format.h"
#include "arithmetic/detail/operations.h"

namespace canopex::arithmetic {

template <class B>
struct ChainValue {
  using Backend = B;
  typename B::Number number;
  ChainState* chain;

  // A constant of the same chain.
  ChainValue constant(Extended value) const { return {B::fromExtended(value), chain}; }
  void step() const { B::step(*chain); }
  void fault(std::uint16_t error) const { B::fault(*chain, error); }
};

template <class Backend>
Extended toExtended(ChainValue<Backend> value) {
  return Backend::toExtended(value.number);
}

// Each basic operation of operations.h steps the chain, then is carried out;
// always inline, so that a formula is one function whose values stay in
// registers (on WebAssembly a value passed to a function goes through memory).
#define CANOPEX_CHAIN_BINARY(name, x87, operandFault)                       \
  template <class Backend>                                                 \
  [[gnu::always_inline]] inline ChainValue<Backend> name(ChainValue<Backend> a,        \
                                                         ChainValue<Backend> b) {      \
    a.step();                                                              \
    return {Backend::name(a.number, b.number, *a.chain), a.chain};         \
  }
#define CANOPEX_CHAIN_UNARY(name, x87, operandFault)      \
  template <class Backend>                               \
  [[gnu::always_inline]] inline ChainValue<Backend> name(ChainValue<Backend> a) { \
    a.step();                                            \
    return {Backend::name(a.number, *a.chain), a.chain}; \
  }
CANOPEX_BINARY_OPERATIONS(CANOPEX_CHAIN_BINARY)
CANOPEX_UNARY_OPERATIONS(CANOPEX_CHAIN_UNARY)
#undef CANOPEX_CHAIN_BINARY
#undef CANOPEX_CHAIN_UNARY
template <class Backend>
[[gnu::always_inline]] inline ChainValue<Backend> negate(ChainValue<Backend> a) {
  return {Backend::negate(a.number), a.chain};
}
// Exact, as compareLess of extended.h: false for equal or unordered values.
template <class Backend>
bool compareLess(ChainValue<Backend> a, ChainValue<Backend> b) {
  return Backend::less(a.number, b.number);
}

// The kind of value a formula is evaluated with: f.load(single), f.integer(n)
// and f.scaled(m, p) (m * 2^p) give its operands, all exact.
template <class Backend>
struct FormulaValues {
  ChainState* chain;

  ChainValue<Backend> load(Single single) const { return {Backend::load(single), chain}; }
  ChainValue<Backend> integer(std::int64_t value) const { return constant(exactInteger(value)); }
  ChainValue<Backend> scaled(std::uint64_t magnitude, int powerOfTwo) const {
    return constant(exactly(magnitude, powerOfTwo, false));
  }
  ChainValue<Backend> constant(Extended value) const {
    return {Backend::fromExtended(value), chain};
  }
};

}  // namespace canopex::arithmetic
