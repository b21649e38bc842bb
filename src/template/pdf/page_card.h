#pragma once
// The card that every page of the PDF carries, in free space: the 50 mm scale
// square, what the page is and what it belongs to, how to join it, and the
// legend of the lines.
#include <optional>
#include <string>
#include <vector>

#include "template/drawing.h"
#include "template/geometry/free_space.h"
#include "template/gore_template.h"

namespace canopex::templates {

// The scale squares, sharing their top left corner: 50 mm, filled, over one
// of 2 inches with a fill of its own; the card holds the larger.
inline constexpr double scaleSquareMm = 50;
inline constexpr double inchSquareMm = 2 * 25.4;

struct Card {
  std::vector<std::string> lines;
  bool trim = false;  // the page has a trim line: the legend shows it
};

// Page `number` of `total`, `what` it shows; with how to join it when it
// `joins` a neighbour, and the trim line in the legend when it `trims`.
Card pageCard(const GoreTemplate& gore, int number, int total, const std::string& what,
              bool joins, bool trims);

// Places the card in the free space: the square beside the text, or above it
// (`stacked`).
std::optional<PageBox> placeCard(FreeSpace& space, const Card& card, bool& stacked);

void drawCard(PageDrawing& d, const Card& card, const PageBox& box, bool stacked);

}  // namespace canopex::templates
