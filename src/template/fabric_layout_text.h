#pragma once
// What the layout on the fabric says in words: the fabric needed, and how the
// nesting was found and how close it comes to the area bound.
#include <string>
#include <vector>

#include "template/geometry/fabric_layout.h"

namespace canopex::templates {

// The fabric to buy: the length used, rounded up to whole centimetres, or to
// eighths of a yard for a layout in inches.
inline constexpr double eighthYardMm = 914.4 / 8;
double fabricToBuyCm(const FabricLayout& layout);
double fabricToBuyEighths(const FabricLayout& layout);

// "fabric: 1.30 m of 150 cm wide" ("fabric: 1 1/8 yd of 60 in wide") or, when a gore is wider than the fabric,
// why there is no layout.
std::string fabricNeeded(const FabricLayout& layout);

// The closing note, a few short lines.
std::vector<std::string> nestingNote(const FabricLayout& layout);

}  // namespace canopex::templates
