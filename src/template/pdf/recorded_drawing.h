#pragma once
// A drawing kept as the list of its commands, and written as text for a
// replay elsewhere, such as a PDF drawn in a browser.
//
// The text: a first line "canopex-drawing 1", then one command a line, its
// name and its arguments separated by one space. Lengths are millimetres with
// 3 decimals (y downwards from the page's top left corner), colour levels and
// angles (degrees) 3 decimals, the scale factor 6 decimals, never a negative
// zero; the words of `text` run to the end of the line, with "\\" for a
// backslash and "\n" for a line break. Each page starts from PageDrawing's
// first state (black, solid 0.5 mm lines, mitred joins, butt caps, no clip,
// no transformation), and text is set in a monospaced face in which every
// character advances 0.6 of SIZE. The commands, as PageDrawing's calls (a
// name, which only an SVG writes, is not recorded):
//
//   title WORDS            the document's title (first, once)
//   page W H               beginPage: a new page, W by H mm
//   endpage                endPage
//   save | restore         the drawing state kept and brought back
//   translate X Y          the origin moved to (X, Y)
//   scale F                both axes scaled by F
//   turn                   a quarter turn: +x onto +y
//   rotate DEGREES         a turn from +x towards +y by DEGREES
//   clip X Y W H           drawing only inside the rectangle
//   colour R G B           levels from 0 to 1
//   width W                line width
//   dash [ON OFF ...]      dash lengths; none: solid
//   join miter|round|bevel line join
//   cap butt|round|square  line cap
//   move X Y | line X Y | close
//   rect X Y W H           a closed rectangle
//   circle X Y R           a whole circle from (X + R, Y), not closed
//   stroke | fill          draws the path and clears it
//   text X Y SIZE WORDS    base line's left end at (X, Y), monospaced face
#include <string>
#include <string_view>
#include <vector>

#include "template/drawing.h"

namespace canopex::templates {

struct DrawingCommand {
  std::string name;              // "page", "move", ...
  std::vector<double> numbers;   // its numeric arguments, unrounded
  std::string words;             // the title's, a text's, a join's or a cap's
};

class RecordedDrawing final : public PageDrawing {
 public:
  explicit RecordedDrawing(std::string title);

  void beginPage(double widthMm, double heightMm) override;
  void endPage() override;
  void save() override;
  void restore() override;
  void translate(double x, double y) override;
  void scale(double factor) override;
  void quarterTurn() override;
  void rotate(double degrees) override;
  void clipRectangle(double x, double y, double width, double height) override;
  void colour(Colour colour) override;
  void lineWidth(double width) override;
  void dash(const std::vector<double>& lengths) override;
  void lineJoin(LineJoin join) override;
  void lineCap(LineCap cap) override;
  void moveTo(double x, double y) override;
  void lineTo(double x, double y) override;
  void closePath() override;
  void rectangle(double x, double y, double width, double height) override;
  void circle(double x, double y, double radius) override;
  void stroke() override;
  void fill() override;
  void text(double x, double y, double size, std::string_view words) override;

  const std::vector<DrawingCommand>& commands() const { return commands_; }
  // The text described above.
  std::string serialized() const;

 private:
  void add(std::string name, std::vector<double> numbers = {}, std::string words = {});
  std::vector<DrawingCommand> commands_;
};

}  // namespace canopex::templates
