#pragma once
// Notches: short ticks across the cut line on both seam edges, one at each of
// the report's points, square to the sewing line there, so that two gores
// can be pinned together point for point. Where the report's points lie closer
// than `notchSpacingMm` along the centre line, only the first of them gets one.
#include <vector>

#include "template/geometry/plane.h"
#include "template/geometry/sewing_line.h"

namespace canopex {

struct Notch {
  PlanePoint outside;  // beyond the cut line
  PlanePoint inside;   // in the seam allowance, short of the sewing line
};

inline constexpr double notchSpacingMm = 1;
// How far a notch reaches beyond the cut line, and at most into the allowance.
inline constexpr double notchReachMm = 1.5;

// `line` holds a sample at every report point (as the sampling gives it);
// `reportPoints` are the report's x in cm, from the base up.
std::vector<Notch> notchesAt(const SewingLine& line, const std::vector<Single>& reportPoints,
                             double seamMm);

}  // namespace canopex
