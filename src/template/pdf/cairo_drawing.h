#pragma once
// The PDF itself, drawn with cairo: one page of the PDF for each page drawn,
// its text in the system's monospaced face (found by fontconfig).
#include <memory>
#include <string>

#include "template/drawing.h"
#include "template/template_result.h"

namespace canopex::templates {

class CairoPdfDrawing final : public PageDrawing {
 public:
  // `title` goes into the document's information.
  explicit CairoPdfDrawing(std::string title);
  ~CairoPdfDrawing() override;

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
  // Recorded the first time, then shown wherever asked: the PDF holds it once.
  void part(std::string_view key, double x, double y, const Part& draw) override;

  // The bytes of the PDF, after the last page; refused when cairo failed.
  TemplateResult<std::string> finish();

 private:
  struct Cairo;
  std::unique_ptr<Cairo> cairo_;
};

}  // namespace canopex::templates
