/*
 * Builds the text of an SVG page from drawing calls. Points go through the current matrix as soon
 * as they are added to path_, so the file holds page millimetres and no transformations but the
 * turns of text. Colours, widths and dashes wait in state_ until stroke(), fill() or text() writes
 * an element. beginPage() must come first, as it resets the state and starts svg_ afresh, and
 * endPage() closes what is still open.
 */
#include "template/svg_drawing.h"

#include <cmath>
#include <utility>

#include "template/pattern_styles.h"
#include "template/svg_number.h"
#include "template/svg_text.h"

namespace canopex::templates {

SvgDrawing::SvgDrawing(std::string title) : title_(std::move(title)) {}

void SvgDrawing::beginPage(double widthMm, double heightMm) {
  const std::string width = svgNumber(widthMm), height = svgNumber(heightMm);
  svg_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         width + "mm\" height=\"" + height + "mm\" viewBox=\"0 0 " + width + " " + height +
         "\">\n<title>" + svgEscaped(title_) + "</title>\n";
  state_ = State{};
  saved_.clear();
  path_.clear();
  id_.clear();
}

// Each restore() closes the groups of one saved level, innermost first; the loop after it closes
// those opened outside any save(), so every "<g>" has its end before "</svg>".
void SvgDrawing::endPage() {
  while (!saved_.empty()) restore();
  for (; state_.groups > 0; --state_.groups) svg_ += "</g>\n";
  svg_ += "</svg>\n";
}

void SvgDrawing::save() {
  saved_.push_back(state_);
  // The saved copy keeps the outer count, and the new level counts its own groups from 0. After
  // clip, save, clip, the restore closes one group and leaves the outer clip open.
  state_.groups = 0;
}

void SvgDrawing::restore() {
  if (saved_.empty()) return;
  // The groups must be closed before state_ is replaced, since their count is lost with it.
  for (; state_.groups > 0; --state_.groups) svg_ += "</g>\n";
  state_ = saved_.back();
  saved_.pop_back();
}

// The matrix takes (x, y) to (a x + c y + e, b x + d y + f). The move is measured along the
// current axes: after scale(2), translate(10, 0) shifts the origin by 20 mm.
void SvgDrawing::translate(double x, double y) {
  Matrix& m = state_.matrix;
  m.e += m.a * x + m.c * y;
  m.f += m.b * x + m.d * y;
}

// e and f stay as they are, so the scaling is about the current origin.
void SvgDrawing::scale(double factor) {
  Matrix& m = state_.matrix;
  m.a *= factor;
  m.b *= factor;
  m.c *= factor;
  m.d *= factor;
}

void SvgDrawing::quarterTurn() {
  // +x onto +y: (x, y) drawn as (-y, x).
  Matrix& m = state_.matrix;
  // The copy is needed because a and b are overwritten before c and d are worked out from them.
  // Swapping the entries instead of using a cosine keeps zeros exact, which the comparisons with 0
  // in text() rely on.
  const Matrix was = m;
  m.a = was.c;
  m.b = was.d;
  m.c = -was.a;
  m.d = -was.b;
}

void SvgDrawing::rotate(double degrees) {
  const double turn = degrees * M_PI / 180, cos = std::cos(turn), sin = std::sin(turn);
  Matrix& m = state_.matrix;
  const Matrix was = m;
  m.a = was.a * cos + was.c * sin;
  m.b = was.b * cos + was.d * sin;
  m.c = was.c * cos - was.a * sin;
  m.d = was.d * cos - was.b * sin;
}

// The corners are written as a path in page coordinates, so the clip also holds when the axes are
// turned. The group stays open until the matching restore() or endPage().
void SvgDrawing::clipRectangle(double x, double y, double width, double height) {
  const std::string id = "clip-" + std::to_string(++clips_);
  svg_ += "<clipPath id=\"" + id + "\"><path d=\"M" + point(x, y) + " L" +
          point(x + width, y) + " L" + point(x + width, y + height) + " L" +
          point(x, y + height) + " Z\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
  ++state_.groups;
}

void SvgDrawing::colour(Colour colour) { state_.colour = colour; }
void SvgDrawing::lineWidth(double width) { state_.width = width; }
void SvgDrawing::dash(const std::vector<double>& lengths) { state_.dash = lengths; }
void SvgDrawing::lineJoin(LineJoin join) { state_.join = join; }
void SvgDrawing::lineCap(LineCap cap) { state_.cap = cap; }

// The point is fixed on the page here; a later change of the matrix does not move it.
void SvgDrawing::moveTo(double x, double y) {
  path_ += (path_.empty() ? "M" : " M") + point(x, y);
}

void SvgDrawing::lineTo(double x, double y) { path_ += " L" + point(x, y); }

void SvgDrawing::closePath() { path_ += " Z"; }

void SvgDrawing::rectangle(double x, double y, double width, double height) {
  moveTo(x, y);
  lineTo(x + width, y);
  lineTo(x + width, y + height);
  lineTo(x, y + height);
  closePath();
}

void SvgDrawing::circle(double x, double y, double radius) {
  // Two half arcs from the rightmost point round and back to it.
  const double r = radius * scaleFactor();
  // An SVG arc that ends where it starts draws nothing, hence two halves. The radius is scaled by
  // hand, as point() converts positions alone.
  const std::string arc = " A" + svgNumber(r) + " " + svgNumber(r) + " 0 1 1 ";
  moveTo(x + radius, y);
  path_ += arc + point(x - radius, y) + arc + point(x + radius, y);
}

void SvgDrawing::stroke() {
  // The path is already in page millimetres, so width and dashes must be brought to the same
  // measure: a width of 0.5 under scale(0.2) is written as 0.1.
  const double scale = scaleFactor();
  LineStyle style{state_.colour, state_.width * scale, state_.dash};
  for (double& length : style.dash) length *= scale;
  std::string attributes = " fill=\"none\"" + svgStroke(style);
  // Butt caps and mitred joins are SVG's defaults and need no attribute.
  if (state_.cap == LineCap::Round) attributes += " stroke-linecap=\"round\"";
  if (state_.cap == LineCap::Square) attributes += " stroke-linecap=\"square\"";
  if (state_.join == LineJoin::Round) attributes += " stroke-linejoin=\"round\"";
  if (state_.join == LineJoin::Bevel) attributes += " stroke-linejoin=\"bevel\"";
  if (!path_.empty()) svg_ += "<path" + idAttribute() + " d=\"" + path_ + "\"" + attributes + "/>\n";
  // Path and name are dropped even when nothing was written, so a name cannot pass to a later
  // element.
  path_.clear();
  id_.clear();
}

void SvgDrawing::fill() {
  if (!path_.empty()) {
    svg_ += "<path" + idAttribute() + " d=\"" + path_ + "\" fill=\"" + svgColour(state_.colour) +
            "\"/>\n";
  }
  path_.clear();
  id_.clear();
}

void SvgDrawing::text(double x, double y, double size, std::string_view words) {
  const Matrix& m = state_.matrix;
  const std::string at = point(x, y);
  // point() gives "x y"; the part before the space becomes x and the rest y, while the whole
  // string serves as the centre of the rotation.
  const std::size_t space = at.find(' ');
  std::string element = "<text" + idAttribute() + " x=\"" + at.substr(0, space) + "\" y=\"" +
                        at.substr(space + 1) + "\" font-size=\"" +
                        svgNumber(size * scaleFactor()) + "\" font-family=\"monospace\" fill=\"" +
                        svgColour(state_.colour) + "\"";
  // Text along +y of the page reads turned a quarter; along any other
  // direction, turned by its angle from +x.
  if (m.a == 0 && m.b > 0) {
    element += " transform=\"rotate(90 " + at + ")\"";
  } else if (m.a == 0 && m.b < 0) {
    element += " transform=\"rotate(-90 " + at + ")\"";
  } else if (m.a < 0 && m.b == 0) {
    element += " transform=\"rotate(180 " + at + ")\"";
  } else if (m.b != 0) {
    // With a and b equal and positive the angle is 45. Upright text, with b at 0 and a above 0,
    // reaches no branch and gets no transform.
    element += " transform=\"rotate(" + svgNumber(std::atan2(m.b, m.a) * 180 / M_PI) + " " + at +
               ")\"";
  }
  svg_ += element + ">" + svgEscaped(std::string(words)) + "</text>\n";
  id_.clear();
}

void SvgDrawing::name(std::string_view id) { id_ = id; }

std::string SvgDrawing::point(double x, double y) const {
  const Matrix& m = state_.matrix;
  return svgNumber(m.a * x + m.c * y + m.e) + " " + svgNumber(m.b * x + m.d * y + m.f);
}

// Leaves id_ in place; the callers clear it once their element is done.
std::string SvgDrawing::idAttribute() {
  return id_.empty() ? std::string() : " id=\"" + svgEscaped(id_) + "\"";
}

double SvgDrawing::scaleFactor() const {
  // The length on the page of a unit step along x. It holds for y too, since both axes are scaled
  // alike, and turns do not change it: scale(0.5) and a quarter turn give a = 0, b = 0.5, so 0.5.
  return std::hypot(state_.matrix.a, state_.matrix.b);
}

}  // namespace canopex::templates
