#pragma once
// A formula of several operations evaluated as one. The formula is written once,
// as a generic function of a value kind `f`:
//   evaluateFormula([&](auto f) { return divide(multiply(f.load(a), f.load(b)), f.load(c)); })
// With the machine's 80-bit unit the intermediate results stay in its registers;
// each operation still rounds to 64 bits, and the fault flags are looked at once,
// at the end. With the software model the operations are called directly, and
// a result that could be a fault marks the chain. A chain that faulted is
// evaluated again one operation at a time, so every fault is raised at the same
// operation, with the same number and code position, as when each operation
// stands alone.
#include "arithmetic/extended.h"
#include "arithmetic/native_extended.h"
#include "arithmetic/sine_chain.h"
#include "arithmetic/soft_value.h"
#include "arithmetic/stepped_value.h"
#include "runtime/code_position.h"

namespace canopex {

inline SteppedValue sineOf(SteppedValue x) { return {sineOf(x.value)}; }
inline SoftValue sineOf(SoftValue x) { return sineChain(x); }
#if CANOPEX_NATIVE_EXTENDED
inline NativeValue sineOf(NativeValue x) { return sineChain(x); }
#endif

// The kind of value a formula is evaluated with: f.load(single) gives its
// operands; add, multiply, divide, squareRoot and sineOf combine them.
template <class Value>
struct FormulaValues {
  Value load(Single single) const { return Value::load(single); }
};

template <class Formula>
Extended evaluateFormula(Formula formula) {
#if CANOPEX_NATIVE_EXTENDED
  if (selectedArithmetic() == ArithmeticKind::Hardware) {
    beginNativeChain();
    const NativeValue result = formula(FormulaValues<NativeValue>{});
    if (nativeChainSucceeded(result)) {
      stepOperations(NativeChain::operations);
      return toExtended(result);
    }
  }
#endif
  if (selectedArithmetic() == ArithmeticKind::Software) {
    beginSoftChain();
    const SoftValue result = formula(FormulaValues<SoftValue>{});
    if (!SoftChain::faulted) {
      stepOperations(SoftChain::operations);
      return toExtended(result);
    }
  }
  return toExtended(formula(FormulaValues<SteppedValue>{}));
}

}  // namespace canopex
