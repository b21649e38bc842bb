#include "template/pattern_text_box.h"

#include <cmath>

#include "template/text_metrics.h"

namespace canopex::templates {

namespace {

constexpr double degree = 3.14159265358979323846 / 180;

PlanePoint plus(PlanePoint p, PlanePoint along, double x, PlanePoint up, double y) {
  return {p.u + along.u * x + up.u * y, p.v + along.v * x + up.v * y};
}

}  // namespace

PlanePoint readingDirection(const PatternText& text) {
  // An upright text's exactly, with no rounding of a cosine.
  if (text.angle == 0) return {0, 1};
  return {std::sin(text.angle * degree), std::cos(text.angle * degree)};
}

PlanePoint upDirection(const PatternText& text) {
  const PlanePoint along = readingDirection(text);
  return {along.v, -along.u};
}

std::array<PlanePoint, 4> textCorners(const PatternText& text) {
  const PlanePoint along = readingDirection(text), up = upDirection(text);
  const double width = textWidth(text.text, text.size);
  const double below = -text.size / 4, above = text.size;
  return {plus(text.at, along, 0, up, below), plus(text.at, along, width, up, below),
          plus(text.at, along, width, up, above), plus(text.at, along, 0, up, above)};
}

PatternText turnedOver(const PatternText& text) {
  PatternText turned = text;
  // Read backwards and upside down from the right end, three quarters of the
  // size up, the text covers the same box.
  turned.at = plus(text.at, readingDirection(text), textWidth(text.text, text.size),
                   upDirection(text), text.size * 3 / 4);
  turned.angle = text.angle > 0 ? text.angle - 180 : text.angle + 180;
  return turned;
}

}  // namespace canopex::templates
