#pragma once
// layer: program
// The variables of a run as the dialogue leaves them for the report: the
// program's pi (3.14159 as a Single) and the diameter, gores and spacing typed.
#include "arithmetic/single.h"
#include "program/canopy_data.h"
#include "tests/support/single_values.h"

namespace canopex::testing_support {

inline program::CanopyData canopyFor(float diameter, float gores, float spacing = 5) {
  program::CanopyData data;
  data.pi = arithmetic::singleFromBits(0x40490FD0);
  data.diameter = single(diameter);
  data.gores = single(gores);
  data.spacing = single(spacing);
  return data;
}

}  // namespace canopex::testing_support
