#pragma once
// The sewing line of one gore as exact points: the half-width at each sample is
// the program's own (goreHalfWidth, Extended operations, a Single stored), at
// every half millimetre along the centre line and at each of the report's points.
// A pure function of the run's values: nothing counted, no run-time error.
#include <bit>
#include <cstddef>
#include <optional>
#include <vector>

#include "arithmetic/single.h"
#include "program/canopy_data.h"

namespace canopex::templates {

struct GorePoint {
  arithmetic::Single x;          // cm from the base along the centre line
  arithmetic::Single halfWidth;  // cm
};

struct SewingLine {
  // From the base upwards, x strictly increasing. The last point is the apex
  // (half-width 0, as the report's apex line shows) or, with a vent, the edge
  // of the vent at its own half-width.
  std::vector<GorePoint> points;
  bool endsAtVent = false;
};

// A length of the gore (in cm) in millimetres, for drawing.
inline double millimetres(arithmetic::Single cm) {
  return static_cast<double>(std::bit_cast<float>(cm.bits)) * 10;
}

// The samples end at the apex, or at `ventEdge` (cm from the base, below the
// apex) when there is one. Needs a positive diameter and gores; more than
// `maximumPoints` samples is refused (an empty result), and so is a value at
// which the run's arithmetic would fault (which a completed report never has).
SewingLine sampleSewingLine(const program::CanopyData& run,
                            std::optional<arithmetic::Single> ventEdge, std::size_t maximumPoints);

}  // namespace canopex::templates
