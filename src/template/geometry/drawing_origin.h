#pragma once
// Where a drawing for cutting machines starts: the cut line's base, at its
// left corner, at (0, 0), so that cutter software puts the piece on its bed.
// The gore is widest at its base, so all of the cut line then lies at or above
// and right of the origin.
#include "template/geometry/plane.h"

namespace canopex::templates {

// The lowest u and the lowest v of the cut line, the corner of its box, which
// for a gore is the base's left corner: subtracted from every point of the
// drawing.
PlanePoint baseLeftCorner(const Polygon& cut);

}  // namespace canopex::templates
