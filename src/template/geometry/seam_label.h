#pragma once
// A seam allowance named along its own edge: "seam 5 mm" laid along the
// slanted side as near the base as it finds room, in the band between the
// sewing line and the cut line where the band holds it, else just inside the
// sewing line. It reads from the left on the upright sheet, its top towards
// the edge's outside, and keeps clear of every line and text by
// labelClearanceMm, with room to move along the edge by its own size (as the
// pages may move it off a page's edge).
#include <optional>
#include <string>

#include "template/geometry/label_room.h"
#include "template/gore_template.h"

namespace canopex::templates {

enum class GoreEdge { Left, Right };

inline constexpr double labelClearanceMm = 0.6;
// How far along the edge from the base a label is sought (half the edge when
// that is shorter): near the base, and quick on a gore of many metres. A
// label lies below this height above the base, its room to move included.
inline constexpr double seamLabelReachMm = 200;
inline constexpr double seamLabelHeightMm = seamLabelReachMm + 30;

// `sewing` as sewingOutline gives it, `allowanceMm` the edge's own; none where
// the edge has no room within the reach.
std::optional<PatternText> seamLabel(const Polygon& sewing, GoreEdge edge, double allowanceMm,
                                     const std::string& text, const LabelRoom& room);

}  // namespace canopex::templates
