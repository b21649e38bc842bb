#include "program/gore_half_width.h"

#include "arithmetic/formula.h"

namespace canopex {

namespace {

constexpr Single two = singleFromBits(0x40000000);
constexpr Single four = singleFromBits(0x40800000);

}  // namespace

// Written as a sine of a shifted angle rather than a cosine: with pi the Single
// 3.14159, pi / 2 is not the quarter turn and the two differ in the last bits.
Single goreHalfWidth(const CanopyData& data) {
  return storeSingle(evaluateFormula([&](auto f) {
    const auto a = divide(f.load(data.pi), f.load(two));
    auto b = multiply(f.load(data.x), f.load(two));
    b = divide(b, f.load(data.diameter));
    const auto t = add(a, b);
    auto s = sineOf(t);
    const auto g = multiply(f.load(data.gores), f.load(two));
    s = divide(s, g);
    s = multiply(s, f.load(data.diameter));
    s = multiply(s, f.load(data.pi));
    return s;
  }));
}

Extended pointLoopLimit(const CanopyData& data) {
  return evaluateFormula([&](auto f) {
    return divide(multiply(f.load(data.diameter), f.load(data.pi)), f.load(four));
  });
}

}  // namespace canopex
