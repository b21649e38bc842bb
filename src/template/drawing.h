#pragma once
// What the template's pages and sheets are drawn with: pages, the drawing
// state, paths and text, in millimetres with y downwards from the page's top
// left corner. One implementation draws the PDF itself (pdf/cairo_drawing.h),
// one records the drawing as text to be replayed elsewhere
// (pdf/recorded_drawing.h), and one writes an SVG (svg_drawing.h).
//
// Each page starts from the same state: black, solid lines of 0.5 mm with
// mitred joins and butt caps, no clip, no transformation. Text is set in a
// monospaced face in which every character advances 0.6 of the size
// (textWidth in template/text_metrics.h), so that widths need no font at hand.
#include <functional>
#include <string_view>
#include <vector>

namespace canopex::templates {

struct Colour {
  double red = 0, green = 0, blue = 0;  // 0 to 1
  static constexpr Colour grey(double level) { return {level, level, level}; }
};

enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

class PageDrawing {
 public:
  virtual ~PageDrawing() = default;

  // Pages follow each other; everything below is drawn on the page begun last.
  virtual void beginPage(double widthMm, double heightMm) = 0;
  virtual void endPage() = 0;

  // The state (colour, line, clip, transformation), kept and brought back.
  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void translate(double x, double y) = 0;
  virtual void scale(double factor) = 0;  // the same along x and y
  // A quarter turn: what was drawn along +x now runs along +y (down the page).
  virtual void quarterTurn() = 0;
  // A turn by `degrees` from +x towards +y (clockwise on the page): text drawn
  // after it reads along that direction. A quarter turn is a turn by 90.
  virtual void rotate(double degrees) = 0;
  virtual void clipRectangle(double x, double y, double width, double height) = 0;

  virtual void colour(Colour colour) = 0;
  virtual void lineWidth(double width) = 0;
  // Lengths on and off, repeated from the start of each line; none: solid.
  virtual void dash(const std::vector<double>& lengths) = 0;
  virtual void lineJoin(LineJoin join) = 0;
  virtual void lineCap(LineCap cap) = 0;

  // The path, built until a stroke or fill draws and clears it.
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  virtual void closePath() = 0;
  virtual void rectangle(double x, double y, double width, double height) = 0;  // closed
  // A whole circle as a sub-path of its own, from and back to its rightmost
  // point (not closed: the ends meet with their caps).
  virtual void circle(double x, double y, double radius) = 0;
  virtual void stroke() = 0;
  virtual void fill() = 0;

  // UTF-8 text with the left end of its base line at (x, y), the face's size
  // `size`, in the current colour, reading along +x of the transformation in
  // force. It leaves the path as it is.
  virtual void text(double x, double y, double size, std::string_view words) = 0;

  // The name of what the next stroke, fill or text draws, for a format whose
  // elements carry names (the SVG's ids); the others draw nothing for it.
  virtual void name(std::string_view) {}
  // A part that many pages draw alike (a card's square and legend) at (x, y):
  // `draw` draws it there, on the drawing it is given; `key` tells one such
  // part from another for the whole drawing. The part sets every state it
  // uses and relies on none that the calls before it left, but for the text
  // colour (black); the calls after it rely on none that it leaves. A format
  // that can keep a part once in its file and show it on every page that has
  // it at the same place does so (the PDF, for a part at a place more than
  // once); the others draw it each time.
  using Part = std::function<void(PageDrawing&, double x, double y)>;
  virtual void part(std::string_view key, double x, double y, const Part& draw) {
    (void)key;
    draw(*this, x, y);
  }
};

}  // namespace canopex::templates
