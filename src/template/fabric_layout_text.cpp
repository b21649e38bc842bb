/*
 * Turns a finished fabric layout into the words printed with it: one line for the fabric to buy,
 * and a longer note on how the gores were nested. The lengths to buy are rounded up first, in
 * centimetres or eighths of a yard, and the one-line text is built from them. The note opens with
 * that same line, so the two always agree. Nothing here changes the layout; its fits and inches
 * flags choose the wording.
 */
#include "template/fabric_layout_text.h"

#include <cmath>
#include <cstdio>

#include "template/inch_text.h"

namespace canopex::templates {

namespace {

// Patterns may hold only floating-point conversions, as both values are doubles; a second value
// that the pattern does not use is ignored. Text past 159 characters is cut off.
std::string format(const char* pattern, double a, double b = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, a, b);
  return buffer;
}

}  // namespace

// Rounds up, so 1000 mm, 8.75 eighths, gives 9; the small subtraction keeps an exact multiple from
// gaining an eighth through rounding.
double fabricToBuyEighths(const FabricLayout& layout) {
  return std::ceil(layout.length / eighthYardMm - 1e-9);
}

double fabricToBuyCm(const FabricLayout& layout) {
  // A hair over a whole centimetre from the arithmetic's rounding is no
  // centimetre more.
  return std::ceil(layout.length / 10 - 1e-9);
}

std::string fabricNeeded(const FabricLayout& layout) {
  if (!layout.fits) {
    return format("no layout: a gore is %.1f cm across, wider than the fabric of %g cm",
                  layout.pieceWidth / 10, layout.fabricWidth / 10);
  }
  if (layout.inches) {
    // Yards and eighths, as fabric is sold by the yard.
    const long eighths = static_cast<long>(fabricToBuyEighths(layout));
    long top = eighths % 8, bottom = 8;
    // Reduces the fraction, so 6/8 becomes 3/4; without the test for zero, whole yards would loop
    // forever.
    while (top != 0 && top % 2 == 0) {
      top /= 2;
      bottom /= 2;
    }
    std::string yards = std::to_string(eighths / 8);
    if (top != 0) {
      const std::string fraction = std::to_string(top) + "/" + std::to_string(bottom);
      yards = eighths / 8 == 0 ? fraction : yards + " " + fraction;
    }
    return "fabric: " + yards + " yd of " + inchText(layout.fabricWidth) + " in wide";
  }
  return format("fabric: %.2f m of %g cm wide", fabricToBuyCm(layout) / 100,
                layout.fabricWidth / 10);
}

std::vector<std::string> nestingNote(const FabricLayout& layout) {
  // Returns before the percentages below, which divide by lengths that need a layout.
  if (!layout.fits) return {fabricNeeded(layout)};
  std::vector<std::string> note = {
      fabricNeeded(layout) + (layout.inches
                                  ? " (" + inchText(layout.length) + " in used, rounded up)"
                                  : format(" (%.1f mm used, rounded up)", layout.length)),
      layout.brick
          ? "Each gore, upright or turned end for end, lies as near the start as it goes,"
          : "Every other gore is turned end for end and pushed against its neighbour",
      layout.brick ? format("in the valleys between the others: %.0f %% shorter than plain rows.",
                            100 * (1 - layout.length / layout.rowsLength))
                   : "until the cut lines touch (to within 0.001 mm).",
      (layout.inches ? "Area bound: " + inchText(layout.areaBound) + " in"
                     : format("Area bound: %.2f m", layout.areaBound / 1000)) +
          format(" (the gores' area over the width); this layout is %.0f %% of it.",
                 100 * layout.length / layout.areaBound),
      "Lay the centre lines along the fabric's grain, parallel to the selvage.",
  };
  if (layout.cutGap > 0) {
    note.push_back(layout.inches ? "The cut lines are " + inchText(layout.cutGap) + " in apart."
                                 : format("The cut lines are %g mm apart.", layout.cutGap));
  }
  return note;
}

}  // namespace canopex::templates
