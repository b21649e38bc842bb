#include "template/geometry/sewing_line.h"

#include <algorithm>

#include "arithmetic/extended.h"
#include "program/gore_half_width.h"

namespace canopex {

namespace {

// Orders non-negative Singles exactly, through the program's own comparison.
bool below(Single a, Single b) { return compareLess(load(a), load(b)); }

Single halfWidthAt(CanopyData run, Single x) {
  run.x = x;
  return goreHalfWidth(run);
}

}  // namespace

std::vector<Single> reportPointPositions(const CanopyData& run) {
  std::vector<Single> positions;
  const Extended limit = pointLoopLimit(run);
  Single x = storeSingle(load(Single{}));
  while (compareLess(load(x), limit)) {
    positions.push_back(x);
    const Single next = storeSingle(add(load(x), load(run.spacing)));
    if (!below(x, next)) break;  // the report stops here with an error too
    x = next;
  }
  return positions;
}

SewingLine sampleSewingLine(const CanopyData& run, std::optional<Single> ventEdge,
                            std::size_t maximumPoints) {
  SewingLine line;
  const Extended limit = ventEdge ? load(*ventEdge) : pointLoopLimit(run);

  std::vector<Single> xs = reportPointPositions(run);
  if (ventEdge) std::erase_if(xs, [&](Single x) { return !compareLess(load(x), limit); });
  // Every half millimetre, k / 20 cm stored as a Single: a Single's rounding
  // never stretches a step past a millimetre.
  const Extended steps = fromInteger(20);
  for (std::uint64_t k = 0;; ++k) {
    if (xs.size() > maximumPoints) return line;
    const Single x = storeSingle(divide(fromInteger(k), steps));
    if (!compareLess(load(x), limit)) break;
    xs.push_back(x);
  }
  std::sort(xs.begin(), xs.end(), below);
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  const Single end = ventEdge ? *ventEdge : storeSingle(limit);
  // A last sample that rounds onto the end itself gives way to it.
  while (!xs.empty() && !below(xs.back(), end)) xs.pop_back();
  if (xs.size() + 1 > maximumPoints) return line;

  line.points.reserve(xs.size() + 1);
  for (const Single x : xs) line.points.push_back({x, halfWidthAt(run, x)});
  if (ventEdge) {
    line.points.push_back({end, halfWidthAt(run, end)});
    line.endsAtVent = true;
  } else {
    line.points.push_back({end, Single{}});
  }
  return line;
}

}  // namespace canopex
