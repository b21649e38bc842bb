/*
 * Draws and measures text blocks; the type size and pitch are repeated in each function and must
 * agree.
 */
#include "template/pdf/page_title.h"

#include <algorithm>

#include "template/pattern_styles.h"
#include "template/text_metrics.h"

namespace canopex::templates {

void drawTitle(PageDrawing& d, const std::vector<std::string>& lines, double x, double y) {
  d.colour(textColour);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    d.text(x, firstBaseLine(y, 3) + 4.5 * static_cast<double>(i), 3, lines[i]);
  }
}

double titleWidth(const std::vector<std::string>& lines) {
  double width = 0;
  for (const auto& line : lines) width = std::max(width, textWidth(line, 3));
  return width;
}

double titleHeight(const std::vector<std::string>& lines) {
  // Two lines take 10 mm; the last base line, at 7.95 mm, leaves 2.05 mm for descenders.
  return 4.5 * static_cast<double>(lines.size()) + 1;
}


}  // namespace canopex::templates
