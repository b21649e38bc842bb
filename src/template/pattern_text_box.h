#pragma once
// Where a text of the pattern lies on it, turned as it reads: its box runs
// along the text from the left end of its base line, and from a quarter of its
// size below the base line (the descenders) to its size above it.
#include <array>

#include "template/gore_template.h"

namespace canopex::templates {

// The unit vector along which the text reads, and the one towards its top.
PlanePoint readingDirection(const PatternText& text);
PlanePoint upDirection(const PatternText& text);

// The box's corners: the base line's end below the left end, below the right
// end, above the right end, above the left end.
std::array<PlanePoint, 4> textCorners(const PatternText& text);

// The same box read the other way: the text turned half a turn about its
// middle.
PatternText turnedOver(const PatternText& text);

}  // namespace canopex::templates
