#pragma once
// Words as an SVG element holds them: "&", "<" and ">" escaped.
#include <string>

namespace canopex::templates {

std::string svgEscaped(const std::string& text);

}  // namespace canopex::templates
