/*
 * Computes the outline of one gore and walks x along it from the base to the apex. Each formula is
 * a template over a loader, so one sequence of operations serves both the run, through
 * evaluateFormula, and later work, through evaluateWithoutFaults. The report tests pointLoopLimit,
 * takes goreHalfWidth, then calls moveToNextPoint; reportPointPositions repeats that walk without
 * touching the run's variables.
 */
#include "program/gore_half_width.h"

#include "arithmetic/formula.h"
#include "program/formula_constants.h"
#include "runtime/run_time_error.h"

namespace canopex::program {

namespace {

// Written as a sine of a shifted angle rather than a cosine: with pi the Single
// 3.14159, pi / 2 is not the quarter turn and the two differ in the last bits.
template <class Values>
auto halfWidth(Values f, const CanopyData& data) {
  // The order of operations is part of the result, since regrouping can change the last bits. With
  // diameter 100, 8 gores and x = 0, the sine is about 1, and 1 / 16 * 100 * 3.14159 gives 19.6
  // cm.
  const auto a = arithmetic::divide(f.load(data.pi), f.load(two));
  auto b = arithmetic::multiply(f.load(data.x), f.load(two));
  b = arithmetic::divide(b, f.load(data.diameter));
  const auto t = arithmetic::add(a, b);
  auto s = arithmetic::sineOf(t);
  const auto g = arithmetic::multiply(f.load(data.gores), f.load(two));
  s = arithmetic::divide(s, g);
  s = arithmetic::multiply(s, f.load(data.diameter));
  s = arithmetic::multiply(s, f.load(data.pi));
  return s;
}

template <class Values>
auto loopLimit(Values f, const CanopyData& data) {
  // For diameter 100 this is about 78.54, where the shifted angle reaches pi and the half-width
  // falls to nearly zero.
  return arithmetic::divide(arithmetic::multiply(f.load(data.diameter), f.load(data.pi)),
                            f.load(four));
}

template <class Values>
auto nextPoint(Values f, const CanopyData& data) {
  return arithmetic::add(f.load(data.x), f.load(data.spacing));
}

// Equal values count as not moving: a spacing of 0.000001 at x = 50 is lost in rounding to Single.
bool movesOn(arithmetic::Single from, arithmetic::Single to) {
  return arithmetic::compareLess(arithmetic::load(from), arithmetic::load(to));
}

}  // namespace

arithmetic::Single goreHalfWidth(const CanopyData& data) {
  return arithmetic::storeSingle(
      arithmetic::evaluateFormula([&](auto f) { return halfWidth(f, data); }));
}

std::optional<arithmetic::Single> goreHalfWidthWithoutFaults(const CanopyData& data) {
  const auto value = arithmetic::evaluateWithoutFaults([&](auto f) { return halfWidth(f, data); });
  return value ? arithmetic::singleWithoutFault(*value) : std::nullopt;
}

arithmetic::Extended pointLoopLimit(const CanopyData& data) {
  return arithmetic::evaluateFormula([&](auto f) { return loopLimit(f, data); });
}

std::optional<arithmetic::Extended> pointLoopLimitWithoutFaults(const CanopyData& data) {
  return arithmetic::evaluateWithoutFaults([&](auto f) { return loopLimit(f, data); });
}

void moveToNextPoint(CanopyData& data) {
  // Kept before the store below overwrites x.
  const arithmetic::Single previous = data.x;
  data.x = arithmetic::storeSingle(
      arithmetic::evaluateFormula([&](auto f) { return nextPoint(f, data); }));
  if (!movesOn(previous, data.x)) runtime::raiseRunTimeError(runtime::error::IllegalFunctionCall);
}

std::vector<arithmetic::Single> reportPointPositions(const CanopyData& data) {
  std::vector<arithmetic::Single> positions;
  const std::optional<arithmetic::Extended> limit = pointLoopLimitWithoutFaults(data);
  if (!limit) return positions;
  CanopyData point = data;
  point.x = arithmetic::Single{};  // 0 stored
  while (arithmetic::compareLess(arithmetic::load(point.x), *limit)) {
    positions.push_back(point.x);
    const auto sum = arithmetic::evaluateWithoutFaults([&](auto f) { return nextPoint(f, point); });
    const std::optional<arithmetic::Single> next =
        sum ? arithmetic::singleWithoutFault(*sum) : std::nullopt;
    // The current x is already listed, as the report prints a point before stepping on.
    if (!next || !movesOn(point.x, *next)) break;
    point.x = *next;
  }
  return positions;
}

}  // namespace canopex::program
