#pragma once
// The outline of one gore: its half-width at x, and the apex where the point
// loop stops.
#include "program/canopy_data.h"
#include "arithmetic/extended.h"

namespace canopex {

// sin(pi/2 + 2x/diameter) / (2 gores) * diameter * pi, rounded to Single.
Single goreHalfWidth(const CanopyData& data);
// diameter * pi / 4, unrounded: the loop runs while x is strictly below it.
Extended pointLoopLimit(const CanopyData& data);

}  // namespace canopex
