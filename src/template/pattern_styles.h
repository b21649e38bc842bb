#pragma once
// The kinds of line the template draws, each told apart in black and white
// too: the cut line solid and widest, the sewing line dashed, thinner and blue,
// the centre line dash-dot, the marks (grain arrow, ticks, notches) thin and
// solid, the trim line dotted, the fabric's edge grey and dashed. In
// millimetres on the drawing. The PDF's pages, their legend, the SVG and the
// DXF's line types all take them from here.
#include <string>
#include <vector>

#include "template/drawing.h"

namespace canopex::templates {

struct LineStyle {
  Colour colour;
  double width = 0;
  std::vector<double> dash;  // on, off, ...; none: solid

  // The length of one repeat of the dash pattern; 0 when solid.
  double period() const;
};

// The colour of the template's text.
inline constexpr Colour textColour{};

extern const LineStyle cutLine;
extern const LineStyle sewingLine;
extern const LineStyle centreLine;
extern const LineStyle markLine;
extern const LineStyle trimLine;
extern const LineStyle fabricEdge;

// The style in force on the drawing: its colour, width and dashes, as they
// show where the drawing is scaled by `scale`.
void useStyle(PageDrawing& drawing, const LineStyle& style, double scale = 1);

// A colour as SVG writes it: "#1f4fbf", each level to the nearest of 256.
std::string svgColour(Colour colour);

// The style's SVG attributes, a space before each: stroke="#000000"
// stroke-width="0.5", and stroke-dasharray="3 1.5" when dashed.
std::string svgStroke(const LineStyle& style);

}  // namespace canopex::templates
