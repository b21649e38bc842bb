#pragma once
// The part of a segment inside a box, by Liang and Barsky's clipping.
#include "template/geometry/free_space.h"

namespace canopex::templates {

// The part of the segment from a to b inside the box, as the parameters t0 and
// t1 along it (0 at a, 1 at b); false when none of it is.
bool clipSegment(PagePoint a, PagePoint b, const PageBox& box, double& t0, double& t1);

}  // namespace canopex::templates
