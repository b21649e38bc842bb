#pragma once
// The canopy sizing model: a hemispherical canopy of radius r cm carries
// loading * r^2 gram at each rate of descent. Each formula runs in Extended in
// the order written and is rounded to Single once, at the end.
#include "arithmetic/single.h"

namespace canopex {

enum class DescentRate { Slow, Medium, Fast };

Single loading(DescentRate rate);

// 2 * sqrt(weight / loading)
Single diameterForWeight(Single weight, DescentRate rate);
// diameter * diameter * loading / 4
Single weightForDiameter(Single diameter, DescentRate rate);

struct ShroudLines {
  Single shortest;  // diameter * 1.1
  Single longest;   // diameter * 1.4
};
ShroudLines shroudLineRange(Single diameter);
Single shortestShroudLine(Single diameter);
Single longestShroudLine(Single diameter);

}  // namespace canopex
