/*
 * Holds the line styles as constants and turns a style into drawing calls or SVG attributes.
 * useStyle sets colour, width and dashes on a page, while svgStroke writes the same values as
 * text, so a change to a constant reaches both.
 */
#include "template/pattern_styles.h"

#include <cmath>
#include <cstdio>

namespace canopex::templates {

namespace {

constexpr Colour black{};
constexpr Colour sewingBlue{0.12, 0.31, 0.75};

// A style's length as SVG's attributes write it: as short as it is exact.
std::string styleNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace

const LineStyle cutLine{black, 0.5, {}};
const LineStyle sewingLine{sewingBlue, 0.3, {3, 1.5}};
const LineStyle centreLine{black, 0.25, {6, 1.5, 1, 1.5}};
const LineStyle markLine{black, 0.25, {}};
const LineStyle trimLine{black, 0.3, {0.6, 1.2}};
const LineStyle fabricEdge{Colour::grey(0.5), 0.5, {8, 4}};

double LineStyle::period() const {
  double length = 0;
  for (const double part : dash) length += part;
  return length;
}

void useStyle(PageDrawing& d, const LineStyle& style, double scale) {
  d.colour(style.colour);
  // Divided because the drawing's scale multiplies it again: at scale 0.1 a 0.5 mm line is set as
  // 5 and still shows 0.5 mm wide. The scale must not be zero.
  d.lineWidth(style.width / scale);
  std::vector<double> dash = style.dash;
  for (double& length : dash) length /= scale;
  d.dash(dash);
}

std::string svgColour(Colour colour) {
  const auto level = [](double value) {
    // Clamped first, so that each level takes just two hex digits and the text fits the buffer:
    // 0.12 gives 30.6, rounded to 31, written 1f.
    return static_cast<unsigned>(std::lround(std::fmin(std::fmax(value, 0.0), 1.0) * 255));
  };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", level(colour.red), level(colour.green),
                level(colour.blue));
  return buffer;
}

std::string svgStroke(const LineStyle& style) {
  std::string attributes = " stroke=\"" + svgColour(style.colour) + "\" stroke-width=\"" +
                           styleNumber(style.width) + "\"";
  if (!style.dash.empty()) {
    attributes += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < style.dash.size(); ++i) {
      if (i != 0) attributes += ' ';
      attributes += styleNumber(style.dash[i]);
    }
    attributes += "\"";
  }
  return attributes;
}

}  // namespace canopex::templates
