#pragma once
// The canopy sizing model: a hemispherical canopy of radius r cm carries
// loading * r^2 gram at each rate of descent. Each formula runs in Extended in
// the order written and is rounded to Single once, at the end.
#include "arithmetic/single.h"

namespace canopex::program {

enum class DescentRate { Slow, Medium, Fast };

arithmetic::Single loading(DescentRate rate);

// 2 * sqrt(weight / loading)
arithmetic::Single diameterForWeight(arithmetic::Single weight, DescentRate rate);
// diameter * diameter * loading / 4
arithmetic::Single weightForDiameter(arithmetic::Single diameter, DescentRate rate);

struct ShroudLines {
  arithmetic::Single shortest;  // diameter * 1.1
  arithmetic::Single longest;   // diameter * 1.4
};
ShroudLines shroudLineRange(arithmetic::Single diameter);
arithmetic::Single shortestShroudLine(arithmetic::Single diameter);
arithmetic::Single longestShroudLine(arithmetic::Single diameter);

}  // namespace canopex::program
