#pragma once
// The grain's name beside its arrow, across the gore and centred on the
// arrow's shaft: above the upper head, else below the lower one, each as large
// as the heads allow and smaller where the gore is too narrow for it, down to
// the least size of a label. It keeps clear of every line by labelClearanceMm;
// on a gore too narrow for even the least it is left out.
#include <optional>

#include "template/geometry/label_room.h"
#include "template/gore_template.h"

namespace canopex::templates {

inline constexpr double leastGrainSizeMm = 1.5;

// The arrow's shaft runs along the centre line from `from` to `to` (u, mm) at
// `side` (v); `size` is the largest the name may be.
std::optional<PatternText> grainLabel(double from, double to, double side, double size,
                                      const LabelRoom& room);

}  // namespace canopex::templates
