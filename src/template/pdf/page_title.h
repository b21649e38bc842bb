#pragma once
// Blocks of text on the PDF's pages, such as the title block and the notes on
// the fabric's page: lines of 3 mm type at a pitch of 4.5 mm.
#include <string>
#include <vector>

#include "template/drawing.h"

namespace canopex::templates {

// The first base line of a block of text whose box starts at `top`: the face
// reaches a little above its size.
inline double firstBaseLine(double top, double size) { return top + 1.15 * size; }

// The block with its box's top left corner at (x, y), and the box's size.
void drawTitle(PageDrawing& d, const std::vector<std::string>& lines, double x, double y);
double titleWidth(const std::vector<std::string>& lines);
double titleHeight(const std::vector<std::string>& lines);

}  // namespace canopex::templates
