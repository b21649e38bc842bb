#include "arithmetic/soft/special_values.h"

namespace canopex::arithmetic::soft {

namespace {

Extended quieted(Extended value) {
  value.significand |= quietBit;
  return value;
}

}  // namespace

Extended nanOperandResult(Extended a, const Unpacked& unpackedA) {
  return unpackedA.kind == Kind::Unsupported ? defaultNaN() : quieted(a);
}

Extended nanOperandResult(Extended a, const Unpacked& unpackedA, Extended b,
                          const Unpacked& unpackedB) {
  if (unpackedA.kind == Kind::Unsupported || unpackedB.kind == Kind::Unsupported) {
    return defaultNaN();
  }
  const bool nanA = isNaNKind(unpackedA.kind);
  const bool nanB = isNaNKind(unpackedB.kind);
  if (!nanB) return quieted(a);
  if (!nanA) return quieted(b);
  // Two NaNs: a quiet one over a signaling one, else the larger significand, else
  // the positive one.
  if (unpackedA.kind != unpackedB.kind) return unpackedA.kind == Kind::QuietNaN ? a : b;
  if (a.significand != b.significand) return quieted(a.significand > b.significand ? a : b);
  return quieted(unpackedA.negative ? b : a);
}

}  // namespace canopex::arithmetic::soft
