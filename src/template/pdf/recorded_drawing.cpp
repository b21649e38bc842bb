/*
 * Keeps drawing calls as named entries with their numbers and words, in the order they were made,
 * and turns the list into text on request. The calls go through add(), which appends to commands_.
 * Nothing is carried out here: transformations and saved states stay entries for the replay to
 * apply. Rounding happens in serialized(), so commands_ holds the numbers as given.
 */
#include "template/pdf/recorded_drawing.h"

#include <cstdio>
#include <utility>

namespace canopex::templates {

namespace {

const char* joinName(LineJoin join) {
  switch (join) {
    case LineJoin::Round:
      return "round";
    case LineJoin::Bevel:
      return "bevel";
    case LineJoin::Miter:
      break;
  }
  // Miter leaves the switch by its break, so this return serves it and any value outside the
  // enumeration.
  return "miter";
}

const char* capName(LineCap cap) {
  switch (cap) {
    case LineCap::Round:
      return "round";
    case LineCap::Square:
      return "square";
    case LineCap::Butt:
      break;
  }
  return "butt";
}

std::string fixed(double value, int decimals) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  // No "-0.000": a replay need not know about negative zero.
  const std::string text = buffer;
  // Text made of nothing but "-", "0" and "." is a zero: -0.0004 at 3 decimals prints as "-0.000"
  // and loses its first character, while "0.000" is cut at 0 and stays whole. "-0.500" holds a 5
  // and keeps its sign.
  return text.find_first_not_of("-0.") == std::string::npos ? text.substr(text[0] == '-')
                                                             : text;
}

// A line break would end the command early, so it becomes a backslash and an n. Backslashes are
// doubled so that those two characters, when they stand in the words themselves, still read back
// differently from a line break.
std::string escaped(std::string_view words) {
  std::string out;
  for (const char c : words) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

RecordedDrawing::RecordedDrawing(std::string title) { add("title", {}, std::move(title)); }

void RecordedDrawing::add(std::string name, std::vector<double> numbers, std::string words) {
  commands_.push_back({std::move(name), std::move(numbers), std::move(words)});
}

void RecordedDrawing::beginPage(double widthMm, double heightMm) {
  add("page", {widthMm, heightMm});
}
void RecordedDrawing::endPage() { add("endpage"); }
void RecordedDrawing::save() { add("save"); }
void RecordedDrawing::restore() { add("restore"); }
void RecordedDrawing::translate(double x, double y) { add("translate", {x, y}); }
void RecordedDrawing::scale(double factor) { add("scale", {factor}); }
void RecordedDrawing::quarterTurn() { add("turn"); }
void RecordedDrawing::rotate(double degrees) { add("rotate", {degrees}); }
void RecordedDrawing::clipRectangle(double x, double y, double width, double height) {
  add("clip", {x, y, width, height});
}
void RecordedDrawing::colour(Colour c) { add("colour", {c.red, c.green, c.blue}); }
void RecordedDrawing::lineWidth(double width) { add("width", {width}); }
void RecordedDrawing::dash(const std::vector<double>& lengths) { add("dash", lengths); }
void RecordedDrawing::lineJoin(LineJoin join) { add("join", {}, joinName(join)); }
void RecordedDrawing::lineCap(LineCap cap) { add("cap", {}, capName(cap)); }
void RecordedDrawing::moveTo(double x, double y) { add("move", {x, y}); }
void RecordedDrawing::lineTo(double x, double y) { add("line", {x, y}); }
void RecordedDrawing::closePath() { add("close"); }
void RecordedDrawing::rectangle(double x, double y, double width, double height) {
  add("rect", {x, y, width, height});
}
void RecordedDrawing::circle(double x, double y, double radius) {
  add("circle", {x, y, radius});
}
void RecordedDrawing::stroke() { add("stroke"); }
void RecordedDrawing::fill() { add("fill"); }
// The words are copied into a string, since the view may not outlive the call.
void RecordedDrawing::text(double x, double y, double size, std::string_view words) {
  add("text", {x, y, size}, std::string(words));
}

std::string RecordedDrawing::serialized() const {
  std::string out = "canopex-drawing 1\n";
  for (const DrawingCommand& command : commands_) {
    out += command.name;
    // A factor multiplies whole lengths, so its rounding grows with them: over 200 mm, an error of
    // 0.0005 would shift a point by 0.1 mm, one of 0.0000005 by 0.0001 mm.
    const int decimals = command.name == "scale" ? 6 : 3;
    for (const double number : command.numbers) {
      out += ' ';
      out += fixed(number, decimals);
    }
    if (!command.words.empty()) {
      out += ' ';
      out += escaped(command.words);
    }
    out += '\n';
  }
  return out;
}

}  // namespace canopex::templates
