#pragma once
// A formula of several operations evaluated as one. The formula is written once,
// as a generic function of a value kind `f`:
//   evaluateFormula([&](auto f) { return divide(multiply(f.load(a), f.load(b)), f.load(c)); })
// f.load(single), f.integer(n) and f.scaled(m, p) give its operands; add,
// multiply, divide, squareRoot, sineOf, negate and compareLess combine them.
// With the machine's 80-bit unit the intermediate results stay in its registers;
// each operation still rounds to 64 bits, and the fault flags are looked at once,
// at the end. With the software model the operations are called directly, and
// a result that could be a fault marks the chain. A chain that faulted is
// evaluated again one operation at a time, so every fault is raised at the same
// operation, with the same number and code position, as when each operation
// stands alone.
#include <optional>

#include "arithmetic/detail/backends.h"
#include "arithmetic/detail/chain_value.h"
#include "arithmetic/detail/sine_chain.h"
#include "arithmetic/extended.h"
#include "runtime/code_position.h"

namespace canopex::arithmetic {

// The formula as one chain on `Backend`; false when the chain met a fault, and
// then nothing has been counted.
template <class Backend, class Formula>
bool evaluateChain(Formula& formula, Extended& result, bool counted = true) {
  ChainState chain;
  const ChainValue<Backend> value = formula(FormulaValues<Backend>{&chain});
  if (!Backend::succeeded(value.number, chain)) return false;
  if (counted) runtime::stepOperations(chain.operations);
  result = Backend::toExtended(value.number);
  return true;
}

template <class Formula>
Extended evaluateFormula(Formula formula) {
  Extended result;
#if CANOPEX_X87
  if (selectedArithmetic() == ArithmeticKind::Hardware) {
    if (evaluateChain<X87>(formula, result)) return result;
  } else if (evaluateChain<Software>(formula, result)) {
    return result;
  }
#else
  if (evaluateChain<Software>(formula, result)) return result;
#endif
  ChainState unused;
  return formula(FormulaValues<Stepped>{&unused}).number;
}

// The formula as one chain on the selected arithmetic, for work outside the
// run: nothing counted, no fault raised. Nullopt when an operation of it would
// have faulted.
template <class Formula>
std::optional<Extended> evaluateWithoutFaults(Formula formula) {
  Extended result;
#if CANOPEX_X87
  if (selectedArithmetic() == ArithmeticKind::Hardware) {
    if (evaluateChain<X87>(formula, result, false)) return result;
    return std::nullopt;
  }
#endif
  if (evaluateChain<Software>(formula, result, false)) return result;
  return std::nullopt;
}

}  // namespace canopex::arithmetic
