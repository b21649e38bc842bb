#include "template/geometry/sewing_line.h"

#include <algorithm>

#include "arithmetic/extended.h"
#include "arithmetic/formula.h"
#include "program/gore_half_width.h"

namespace canopex {

namespace {

// Orders non-negative Singles exactly, through the program's own comparison.
bool below(Single a, Single b) { return compareLess(load(a), load(b)); }

std::optional<Single> halfWidthAt(CanopyData run, Single x) {
  run.x = x;
  return goreHalfWidthWithoutFaults(run);
}

// k / 20 cm stored as a Single.
std::optional<Single> halfMillimetre(std::uint64_t k) {
  const auto x = evaluateWithoutFaults([&](auto f) {
    return divide(f.integer(static_cast<std::int64_t>(k)), f.integer(20));
  });
  return x ? singleWithoutFault(*x) : std::nullopt;
}

}  // namespace

SewingLine sampleSewingLine(const CanopyData& run, std::optional<Single> ventEdge,
                            std::size_t maximumPoints) {
  SewingLine line;
  const std::optional<Extended> apex = pointLoopLimitWithoutFaults(run);
  if (!apex) return line;
  const Extended limit = ventEdge ? load(*ventEdge) : *apex;

  std::vector<Single> xs = reportPointPositions(run);
  if (ventEdge) std::erase_if(xs, [&](Single x) { return !compareLess(load(x), limit); });
  // Every half millimetre: a Single's rounding never stretches a step past a
  // millimetre.
  for (std::uint64_t k = 0;; ++k) {
    if (xs.size() > maximumPoints) return line;
    const std::optional<Single> x = halfMillimetre(k);
    if (!x) return line;
    if (!compareLess(load(*x), limit)) break;
    xs.push_back(*x);
  }
  std::sort(xs.begin(), xs.end(), below);
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  const std::optional<Single> end = ventEdge ? ventEdge : singleWithoutFault(limit);
  if (!end) return line;
  // A last sample that rounds onto the end itself gives way to it.
  while (!xs.empty() && !below(xs.back(), *end)) xs.pop_back();
  if (xs.size() + 1 > maximumPoints) return line;

  line.points.reserve(xs.size() + 1);
  for (const Single x : xs) {
    const std::optional<Single> halfWidth = halfWidthAt(run, x);
    if (!halfWidth) return SewingLine{};
    line.points.push_back({x, *halfWidth});
  }
  if (ventEdge) {
    const std::optional<Single> halfWidth = halfWidthAt(run, *end);
    if (!halfWidth) return SewingLine{};
    line.points.push_back({*end, *halfWidth});
    line.endsAtVent = true;
  } else {
    line.points.push_back({*end, Single{}});
  }
  return line;
}

}  // namespace canopex
