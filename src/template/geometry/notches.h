#pragma once
// Notches: small triangles on both seam edges, one at each of the report's
// points, their base on the cut line and their tip in the seam allowance,
// square to the sewing line there, so that two gores can be pinned together
// point for point. Where the report's points lie closer than `notchSpacingMm`
// along the centre line, only the first of them gets one.
#include <vector>

#include "template/geometry/plane.h"
#include "template/geometry/sewing_line.h"

namespace canopex::templates {

struct Notch {
  PlanePoint before, tip, after;  // the base's ends on the cut line, the tip inside
};

inline constexpr double notchSpacingMm = 1;
// How far a notch reaches in from the cut line (at most half the allowance),
// and half its base along the cut line.
inline constexpr double notchDepthMm = 1.5;
inline constexpr double notchHalfBaseMm = 1;

// `line` holds a sample at every report point (as the sampling gives it);
// `reportPoints` are the report's x in cm, from the base up. No notch reaches
// below `lowestU` (mm), the cut line's base. Each edge's notches stand on its
// own cut line, the right edge's seam allowance out or the left's.
std::vector<Notch> notchesAt(const SewingLine& line,
                             const std::vector<arithmetic::Single>& reportPoints,
                             double rightSeamMm, double leftSeamMm, double lowestU);

}  // namespace canopex::templates
