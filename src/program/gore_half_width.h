#pragma once
// The outline of one gore: its half-width at x, the apex where the point loop
// stops, and the step of that loop. Each is written once, as a formula, and
// given twice: for the run (operations counted, faults raised in place) and
// for work after the run (nothing counted, nullopt where the run would fault).
#include <optional>
#include <vector>

#include "arithmetic/extended.h"
#include "program/canopy_data.h"

namespace canopex::program {

// sin(pi/2 + 2x/diameter) / (2 gores) * diameter * pi, rounded to Single.
arithmetic::Single goreHalfWidth(const CanopyData& data);
std::optional<arithmetic::Single> goreHalfWidthWithoutFaults(const CanopyData& data);

// diameter * pi / 4, unrounded: the loop runs while x is strictly below it.
arithmetic::Extended pointLoopLimit(const CanopyData& data);
std::optional<arithmetic::Extended> pointLoopLimitWithoutFaults(const CanopyData& data);

// x moved on to the next point: x + spacing, stored as a Single. A spacing that
// does not move x on would repeat the point for ever: Illegal function call,
// after x has been stored.
void moveToNextPoint(CanopyData& data);

// The x of each point line of the report: from 0, each next one as above,
// while below the apex. It ends where the report would fault.
std::vector<arithmetic::Single> reportPointPositions(const CanopyData& data);

}  // namespace canopex::program
