/*
 * Builds, places and draws the card of a page. pageCard collects the text lines, placeCard
 * measures them and seeks a free box, and drawCard fills that box with the scale square, the lines
 * and the legend. The box and the `stacked` flag from placeCard must reach drawCard together with
 * the same card, because the drawing works out its positions from them and checks no room again.
 * The measuring functions and the drawing share the pitch, the type size and the 3 mm gap, so a
 * change to one needs the other.
 */
#include "template/pdf/page_card.h"

#include <algorithm>
#include <string>
#include <utility>

#include "template/pattern_styles.h"
#include "template/pdf/page_title.h"
#include "template/text_metrics.h"

namespace canopex::templates {

namespace {

// The scale square's fill, a colour that nothing else on the page uses, so
// that the square can be found on a rendered page.
constexpr Colour squareFill{0.8, 0.9, 1.0};
constexpr Colour inchSquareFill{1.0, 0.93, 0.7};
// The text of each page's card (label, method, legend) and its line pitch.
constexpr double cardSize = 2.5;
constexpr double cardPitch = 3.6;

// Must equal the number of entries drawLegend makes, since the card's height is reckoned from it.
constexpr int legendRows(bool trim) { return trim ? 6 : 5; }

// The legend's widest entry: its sample line and its name.
constexpr double legendSample = 12;
constexpr char widestLegendName[] = "notch: pin to the next gore";

double cardTextWidth(const Card& card) {
  double width = legendSample + 2 + textWidth(widestLegendName, cardSize);
  for (const auto& line : card.lines) width = std::max(width, textWidth(line, cardSize));
  return width;
}

// The extra row is the blank one between the lines and the legend. Four lines without a trim line
// give 3.6 * (4 + 1 + 5) + 1 = 37 mm.
double cardTextHeight(const Card& card) {
  return cardPitch * static_cast<double>(card.lines.size() + 1 + legendRows(card.trim)) + 1;
}

void drawScaleSquare(PageDrawing& d, double x, double y) {
  // The larger square goes first, so that the smaller one covers all but a 0.8 mm band along its
  // right and bottom edges.
  for (const auto& [side, fill] :
       {std::pair{inchSquareMm, inchSquareFill}, std::pair{scaleSquareMm, squareFill}}) {
    d.rectangle(x, y, side, side);
    d.colour(fill);
    d.fill();
    d.rectangle(x, y, side, side);
    useStyle(d, markLine);
    d.lineWidth(0.2);
    d.stroke();
  }
  const char* caption[] = {"Printed at 100 %, the", "blue square measures", "50 mm x 50 mm, the",
                           "outer one 2 in x 2 in."};
  for (int i = 0; i < 4; ++i) d.text(x + 3, y + 18 + 5 * i, 3, caption[i]);
}

void drawLegend(PageDrawing& d, double x, double y, bool trim) {
  const double sample = legendSample;
  int row = 0;
  // Writes the next row's name and returns the height for its sample, 0.875 mm above the base
  // line, about the middle of the letters. It sets the text colour, so each sample picks its style
  // afterwards.
  const auto entry = [&](const char* name) {
    const double baseline = y + cardPitch * row++;
    d.colour(textColour);
    d.text(x + sample + 2, baseline, cardSize, name);
    return baseline - cardSize * 0.35;
  };
  double mid = entry("cut line");
  useStyle(d, cutLine);
  d.moveTo(x, mid);
  d.lineTo(x + sample, mid);
  d.stroke();
  mid = entry("sewing line");
  useStyle(d, sewingLine);
  d.moveTo(x, mid);
  d.lineTo(x + sample, mid);
  d.stroke();
  mid = entry("centre line");
  useStyle(d, centreLine);
  d.moveTo(x, mid);
  d.lineTo(x + sample, mid);
  d.stroke();
  mid = entry("grain");
  useStyle(d, markLine);
  d.moveTo(x, mid);
  d.lineTo(x + sample, mid);
  for (const double end : {0.0, sample}) {
    // Both heads point outwards: their strokes run back towards the middle from either end.
    const double back = end == 0 ? 1.5 : -1.5;
    d.moveTo(x + end, mid);
    d.lineTo(x + end + back, mid - 0.8);
    d.moveTo(x + end, mid);
    d.lineTo(x + end + back, mid + 0.8);
  }
  d.stroke();
  // The notch as the piece has it: a small triangle standing out from the
  // cut line.
  mid = entry(widestLegendName);
  useStyle(d, cutLine);
  d.moveTo(x, mid + 0.6);
  d.lineTo(x + sample, mid + 0.6);
  d.stroke();
  useStyle(d, markLine);
  d.moveTo(x + sample / 2 - 1, mid + 0.6);
  d.lineTo(x + sample / 2, mid - 1.2);
  d.lineTo(x + sample / 2 + 1, mid + 0.6);
  d.closePath();
  d.stroke();
  if (trim) {
    mid = entry("trim line");
    useStyle(d, trimLine);
    d.lineCap(LineCap::Round);
    d.moveTo(x, mid);
    d.lineTo(x + sample, mid);
    d.stroke();
    // Cap and dash are put back so that they don't carry over into what is drawn next.
    d.lineCap(LineCap::Butt);
    d.dash({});
  }
}

std::vector<std::string> method(bool joins) {
  if (!joins) return {};
  return {"To join: trim the white margin at the", "dotted trim line; lay this page's grey",
          "strip exactly over the neighbour's,", "marks on marks (same names); tape."};
}

}  // namespace

// The first fit wins: beside the text in any corner, then stacked in the bottom corners only. With
// text 37 mm high, the box is 50.8 mm high beside and 90.8 mm stacked. `stacked` is left as it was
// when nothing fits.
std::optional<PageBox> placeCard(FreeSpace& space, const Card& card, bool& stacked) {
  const double w = cardTextWidth(card), h = cardTextHeight(card);
  const double besideW = inchSquareMm + 3 + w, besideH = std::max(inchSquareMm, h);
  const double aboveW = std::max(inchSquareMm, w), aboveH = inchSquareMm + 3 + h;
  for (const Corner corner : {Corner::BottomLeft, Corner::BottomRight, Corner::TopLeft,
                              Corner::TopRight}) {
    if (auto box = space.place(besideW, besideH, corner)) {
      stacked = false;
      return box;
    }
  }
  for (const Corner corner : {Corner::BottomLeft, Corner::BottomRight}) {
    if (auto box = space.place(aboveW, aboveH, corner)) {
      stacked = true;
      return box;
    }
  }
  return std::nullopt;
}

void drawCard(PageDrawing& d, const Card& card, const PageBox& box, bool stacked) {
  // The square and all but the first line, the page's own, are the same on
  // most pages: parts that a PDF holds once.
  d.part("scale square", box.left, box.top,
         [](PageDrawing& on, double x, double y) { drawScaleSquare(on, x, y); });
  const auto textLeft = [&](double left) { return stacked ? left : left + inchSquareMm + 3; };
  const auto firstLine = [&](double top) {
    return firstBaseLine(stacked ? top + inchSquareMm + 3 : top, cardSize);
  };
  d.colour(textColour);
  if (!card.lines.empty()) {
    d.text(textLeft(box.left), firstLine(box.top), cardSize, card.lines.front());
  }
  // The key has to name all that changes the shared part: the arrangement, the trim row and each
  // line after the first. Otherwise two different cards would pass for one.
  std::string key = std::string("card") + (stacked ? " stacked" : "") + (card.trim ? " trim" : "");
  for (std::size_t i = 1; i < card.lines.size(); ++i) key += "\n" + card.lines[i];
  d.part(key, box.left, box.top, [&](PageDrawing& on, double left, double top) {
    const double x = textLeft(left);
    double y = firstLine(top);
    // Leaves the row of the page's own line, drawn above outside the part.
    if (!card.lines.empty()) y += cardPitch;
    for (std::size_t i = 1; i < card.lines.size(); ++i) {
      on.text(x, y, cardSize, card.lines[i]);
      y += cardPitch;
    }
    drawLegend(on, x, y + cardPitch, card.trim);
  });
}

Card pageCard(const GoreTemplate& gore, int number, int total, const std::string& what,
              bool joins, bool trims) {
  Card card;
  // The page's own line must stay first, as drawCard keeps only that one out of the shared part.
  card.lines = {"Page " + std::to_string(number) + " of " + std::to_string(total) +
                    (what.empty() ? "" : ": " + what),
                gore.identity[0], gore.identity[1]};
  for (auto& line : method(joins)) card.lines.push_back(line);
  // Stays last: the pattern's pages insert their note on the ticks just before it.
  card.lines.push_back("Print at 100 % (actual size).");
  card.trim = trims;
  return card;
}

}  // namespace canopex::templates
