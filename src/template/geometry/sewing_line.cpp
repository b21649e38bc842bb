/*
 * Samples a gore's edge from the base to the apex or the vent. Positions from the report and from
 * a half-millimetre grid are pooled, sorted and stripped of duplicates; then each gets its
 * half-width from the program's own routine, and the end point is added last. A failure on the way
 * gives a line without points, which callers must check for.
 */
#include "template/geometry/sewing_line.h"

#include <algorithm>

#include "arithmetic/extended.h"
#include "arithmetic/formula.h"
#include "arithmetic/single_order.h"
#include "program/gore_half_width.h"

namespace canopex::templates {

namespace {

// Orders non-negative Singles exactly, as the program's own comparison does.
bool below(arithmetic::Single a, arithmetic::Single b) { return arithmetic::singleLess(a, b); }

// Takes the run by value, so x is overwritten only in this copy.
std::optional<arithmetic::Single> halfWidthAt(program::CanopyData run, arithmetic::Single x) {
  run.x = x;
  return program::goreHalfWidthWithoutFaults(run);
}

// k / 20 cm stored as a Single.
std::optional<arithmetic::Single> halfMillimetre(std::uint64_t k) {
  // Divided afresh for each k, so no error builds up along the gore: k = 3 gives 0.15 cm, or 1.5
  // mm.
  const auto x = arithmetic::evaluateWithoutFaults([&](auto f) {
    return arithmetic::divide(f.integer(static_cast<std::int64_t>(k)), f.integer(20));
  });
  return x ? arithmetic::singleWithoutFault(*x) : std::nullopt;
}

}  // namespace

SewingLine sampleSewingLine(const program::CanopyData& run,
                            std::optional<arithmetic::Single> ventEdge, std::size_t maximumPoints) {
  SewingLine line;
  const std::optional<arithmetic::Extended> apex = program::pointLoopLimitWithoutFaults(run);
  if (!apex) return line;
  const arithmetic::Extended limit = ventEdge ? arithmetic::load(*ventEdge) : *apex;

  std::vector<arithmetic::Single> xs = program::reportPointPositions(run);
  if (ventEdge)
    std::erase_if(xs, [&](arithmetic::Single x) {
      return !arithmetic::compareLess(arithmetic::load(x), limit);
    });
  // Every half millimetre: a Single's rounding never stretches a step past a
  // millimetre.
  for (std::uint64_t k = 0;; ++k) {
    // Checked before each addition, so a huge gore stops here instead of filling memory; the line
    // has no points yet, so it returns empty.
    if (xs.size() > maximumPoints) return line;
    const std::optional<arithmetic::Single> x = halfMillimetre(k);
    if (!x) return line;
    if (!arithmetic::compareLess(arithmetic::load(*x), limit)) break;
    xs.push_back(*x);
  }
  std::sort(xs.begin(), xs.end(), below);
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  const std::optional<arithmetic::Single> end =
      ventEdge ? ventEdge : arithmetic::singleWithoutFault(limit);
  if (!end) return line;
  // A last sample that rounds onto the end itself gives way to it.
  while (!xs.empty() && !below(xs.back(), *end)) xs.pop_back();
  // One more for the end point added below.
  if (xs.size() + 1 > maximumPoints) return line;

  line.points.reserve(xs.size() + 1);
  for (const arithmetic::Single x : xs) {
    const std::optional<arithmetic::Single> halfWidth = halfWidthAt(run, x);
    // The line may already hold points here, so a fresh empty one is returned.
    if (!halfWidth) return SewingLine{};
    line.points.push_back({x, *halfWidth});
  }
  if (ventEdge) {
    const std::optional<arithmetic::Single> halfWidth = halfWidthAt(run, *end);
    if (!halfWidth) return SewingLine{};
    line.points.push_back({*end, *halfWidth});
    line.endsAtVent = true;
  } else {
    line.points.push_back({*end, arithmetic::Single{}});
  }
  return line;
}

}  // namespace canopex::templates
