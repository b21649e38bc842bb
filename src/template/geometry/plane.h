#pragma once
// Points on the pattern in millimetres: u along the gore's centre line from the
// base, v across it (negative to the left). Only for placing the exact values
// of the sewing line on paper.
#include <vector>

namespace canopex::templates {

struct PlanePoint {
  double u = 0;
  double v = 0;
};

using Polygon = std::vector<PlanePoint>;

struct Extent {
  double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
};

Extent extentOf(const Polygon& polygon);

}  // namespace canopex::templates
