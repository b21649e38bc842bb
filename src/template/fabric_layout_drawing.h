#pragma once
// The layout on the fabric as every file shows it, drawn once for the PDF's
// last page and the SVG beside a template: the fabric's edge, each gore's cut
// line where the layout puts it, and its number a third of the way from its
// base, where the piece is wide (none where the piece, drawn small, has no
// room for it). Drawn in the fabric's millimetres from its
// corner, on a drawing that shows `scale` mm for each of them.
#include <vector>

#include "template/drawing.h"
#include "template/geometry/fabric_layout.h"
#include "template/geometry/plane.h"

namespace canopex::templates {

// The gores are for planning the fabric, not for cutting: their outlines keep
// the points that stand a fiftieth of a millimetre off the line as drawn, and
// never finer than a tenth of a millimetre of fabric.
Polygon layoutOutline(const Polygon& cut, double scale);

// A gore's number: large enough to read across the room, small enough to stay
// inside the piece, and at least 3 mm as drawn.
double goreNumberSize(const FabricLayout& layout, double scale);

// Where the number goes: the middle of the piece across, a third of the way
// from its base along.
FabricPoint pieceCentre(const FabricLayout& layout, const PlacedGore& gore);

// What the frame round the fabric takes outside it, in mm on the drawing:
// the width's line and figure before its start, the word "selvage" and the
// grain arrow beside each long edge.
inline constexpr double fabricFrameBeforeMm = 8;
inline constexpr double fabricFrameBesideMm = 5;

// The fabric's edge with its frame (fabricFrame...Mm outside it), and the
// gores. Nothing when no gore fits on the fabric.
void drawFabricLayout(PageDrawing& drawing, const FabricLayout& layout, const Polygon& cut,
                      double scale);

}  // namespace canopex::templates
