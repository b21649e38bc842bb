#pragma once
// The layout on the fabric as a file of its own beside an SVG or DXF
// template (NAME-layout.svg, NAME-layout.dxf): the fabric's width and the
// length used, each gore's cut line where the layout puts it, numbered, and
// the fabric needed. In millimetres, the fabric's corner at the origin.
#include <string>

#include "template/geometry/fabric_layout.h"
#include "template/geometry/plane.h"

namespace canopex::templates {

std::string fabricLayoutSvg(const FabricLayout& layout, const Polygon& cut);
std::string fabricLayoutDxf(const FabricLayout& layout, const Polygon& cut);

// "gore.svg" gives "gore-layout.svg"; the extension as given.
std::string layoutFileName(const std::string& templateFile);

}  // namespace canopex::templates
