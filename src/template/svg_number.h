#pragma once
// A length or coordinate as the SVG files write it: millimetres to three
// places.
#include <string>

namespace canopex::templates {

std::string svgNumber(double value);

}  // namespace canopex::templates
