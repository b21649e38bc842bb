#pragma once
// A drawing written as an SVG: one page, the sheet, in millimetres. Each
// stroke, fill and text is an element of its own in the page's coordinates
// (the transformation already applied), named by the id given before it; a
// clip is a group up to the restore that ends it.
#include <string>
#include <string_view>
#include <vector>

#include "template/drawing.h"

namespace canopex::templates {

class SvgDrawing final : public PageDrawing {
 public:
  explicit SvgDrawing(std::string title);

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
  void name(std::string_view id) override;

  // The file, once its page has ended.
  const std::string& svg() const { return svg_; }

 private:
  // Page coordinates of (x, y): x' = a x + c y + e, y' = b x + d y + f.
  struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  };
  struct State {
    Matrix matrix;
    Colour colour;
    double width = 0.5;
    std::vector<double> dash;
    LineJoin join = LineJoin::Miter;
    LineCap cap = LineCap::Butt;
    int groups = 0;  // clip groups opened since the save
  };
  std::string point(double x, double y) const;
  std::string idAttribute();
  double scaleFactor() const;  // how long a unit of the drawing is on the page

  std::string title_, svg_, path_, id_;
  State state_;
  std::vector<State> saved_;
  int clips_ = 0;
};

}  // namespace canopex::templates
