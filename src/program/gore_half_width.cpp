#include "program/gore_half_width.h"

#include "arithmetic/formula.h"
#include "program/formula_constants.h"
#include "runtime/run_time_error.h"

namespace canopex {

namespace {

// Written as a sine of a shifted angle rather than a cosine: with pi the Single
// 3.14159, pi / 2 is not the quarter turn and the two differ in the last bits.
template <class Values>
auto halfWidth(Values f, const CanopyData& data) {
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
}

template <class Values>
auto loopLimit(Values f, const CanopyData& data) {
  return divide(multiply(f.load(data.diameter), f.load(data.pi)), f.load(four));
}

template <class Values>
auto nextPoint(Values f, const CanopyData& data) {
  return add(f.load(data.x), f.load(data.spacing));
}

bool movesOn(Single from, Single to) { return compareLess(load(from), load(to)); }

}  // namespace

Single goreHalfWidth(const CanopyData& data) {
  return storeSingle(evaluateFormula([&](auto f) { return halfWidth(f, data); }));
}

std::optional<Single> goreHalfWidthWithoutFaults(const CanopyData& data) {
  const auto value = evaluateWithoutFaults([&](auto f) { return halfWidth(f, data); });
  return value ? singleWithoutFault(*value) : std::nullopt;
}

Extended pointLoopLimit(const CanopyData& data) {
  return evaluateFormula([&](auto f) { return loopLimit(f, data); });
}

std::optional<Extended> pointLoopLimitWithoutFaults(const CanopyData& data) {
  return evaluateWithoutFaults([&](auto f) { return loopLimit(f, data); });
}

void moveToNextPoint(CanopyData& data) {
  const Single previous = data.x;
  data.x = storeSingle(evaluateFormula([&](auto f) { return nextPoint(f, data); }));
  if (!movesOn(previous, data.x)) raiseRunTimeError(error::IllegalFunctionCall);
}

std::vector<Single> reportPointPositions(const CanopyData& data) {
  std::vector<Single> positions;
  const std::optional<Extended> limit = pointLoopLimitWithoutFaults(data);
  if (!limit) return positions;
  CanopyData point = data;
  point.x = Single{};  // 0 stored
  while (compareLess(load(point.x), *limit)) {
    positions.push_back(point.x);
    const auto sum = evaluateWithoutFaults([&](auto f) { return nextPoint(f, point); });
    const std::optional<Single> next = sum ? singleWithoutFault(*sum) : std::nullopt;
    if (!next || !movesOn(point.x, *next)) break;
    point.x = *next;
  }
  return positions;
}

}  // namespace canopex
