#pragma once
// A polyline with the points left out that its neighbours already carry: every
// point of the input lies within `tolerance` mm of the result, which keeps the
// first and the last point and only points of the input, in order.
#include <vector>

#include "template/geometry/plane.h"

namespace canopex::templates {

std::vector<PlanePoint> simplifiedLine(const std::vector<PlanePoint>& line, double tolerance);

// The same for a closed outline: its first point stays.
std::vector<PlanePoint> simplifiedOutline(const std::vector<PlanePoint>& outline,
                                          double tolerance);

}  // namespace canopex::templates
