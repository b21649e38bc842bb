// The template as an ASCII DXF of release 12, the form that laser and plotter
// cutters read most widely: millimetres, the cut line one closed polyline on
// layer CUT, the sewing line on SEW, the centre line, ticks, arrow and text on
// MARK with the notches. The pattern's own axes, x across the gore and y from
// the base up, with the cut line's base left corner at (0, 0): cutter software
// puts the drawing on its bed.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "template/geometry/drawing_origin.h"
#include "template/length_text.h"
#include "template/template_format.h"

namespace canopex {

namespace {

class DxfText {
 public:
  void pair(int code, const std::string& value) {
    text_ += std::to_string(code) + "\n" + value + "\n";
  }
  void pair(int code, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    pair(code, std::string(buffer));
  }
  void pair(int code, int value) { pair(code, std::to_string(value)); }
  explicit DxfText(PlanePoint origin) : origin_(origin) {}
  // A point of the pattern, from the drawing's origin.
  void point(int code, PlanePoint p) {
    pair(code, p.v - origin_.v);
    pair(code + 10, p.u - origin_.u);
    pair(code + 20, 0.0);
  }
  // A point of the drawing itself, such as a polyline's elevation.
  void drawingPoint(int code, double x, double y) {
    pair(code, x);
    pair(code + 10, y);
    pair(code + 20, 0.0);
  }
  std::string take() { return std::move(text_); }

 private:
  PlanePoint origin_;
  std::string text_;
};

void polyline(DxfText& dxf, const std::string& layer, const Polygon& polygon) {
  dxf.pair(0, "POLYLINE");
  dxf.pair(8, layer);
  dxf.pair(66, 1);
  dxf.drawingPoint(10, 0, 0);
  dxf.pair(70, 1);  // closed
  for (const PlanePoint& p : polygon) {
    dxf.pair(0, "VERTEX");
    dxf.pair(8, layer);
    dxf.point(10, p);
  }
  dxf.pair(0, "SEQEND");
  dxf.pair(8, layer);
}

void line(DxfText& dxf, const PatternLine& segment, const char* lineType = nullptr) {
  dxf.pair(0, "LINE");
  dxf.pair(8, "MARK");
  if (lineType) dxf.pair(6, lineType);
  dxf.point(10, segment.from);
  dxf.point(11, segment.to);
}

void text(DxfText& dxf, const PatternText& label) {
  dxf.pair(0, "TEXT");
  dxf.pair(8, "MARK");
  dxf.point(10, label.at);
  dxf.pair(40, label.size * 0.7);  // the height of a capital
  dxf.pair(1, label.text);
}

void tables(DxfText& dxf) {
  dxf.pair(0, "SECTION");
  dxf.pair(2, "TABLES");
  dxf.pair(0, "TABLE");
  dxf.pair(2, "LTYPE");
  dxf.pair(70, 3);
  const auto lineType = [&](const char* name, const char* look, std::vector<double> dashes) {
    double length = 0;
    for (const double dash : dashes) length += std::abs(dash);
    dxf.pair(0, "LTYPE");
    dxf.pair(2, name);
    dxf.pair(70, 0);
    dxf.pair(3, look);
    dxf.pair(72, 65);
    dxf.pair(73, static_cast<int>(dashes.size()));
    dxf.pair(40, length);
    for (const double dash : dashes) dxf.pair(49, dash);
  };
  // As the PDF draws them: the sewing line dashed, the centre line dash-dot.
  lineType("CONTINUOUS", "Solid line", {});
  lineType("DASHED", "Dashed __ __ __", {3.0, -1.5});
  lineType("DASHDOT", "Dash dot __ . __ .", {6.0, -1.5, 1.0, -1.5});
  dxf.pair(0, "ENDTAB");
  dxf.pair(0, "TABLE");
  dxf.pair(2, "LAYER");
  dxf.pair(70, 4);
  struct Layer {
    const char* name;
    int colour;
    const char* lineType;
  };
  for (const Layer& layer : {Layer{"0", 7, "CONTINUOUS"}, Layer{"CUT", 7, "CONTINUOUS"},
                             Layer{"SEW", 5, "DASHED"}, Layer{"MARK", 3, "CONTINUOUS"}}) {
    dxf.pair(0, "LAYER");
    dxf.pair(2, layer.name);
    dxf.pair(70, 0);
    dxf.pair(62, layer.colour);
    dxf.pair(6, layer.lineType);
  }
  dxf.pair(0, "ENDTAB");
  dxf.pair(0, "ENDSEC");
}

class DxfFormat final : public TemplateFormat {
 public:
  std::string_view name() const override { return "DXF"; }
  std::string_view extension() const override { return ".dxf"; }

  TemplateResult<WrittenTemplate> write(const GoreTemplate& gore,
                                        const PageSetup&) const override {
    DxfText dxf(baseLeftCorner(gore.cut));
    dxf.pair(0, "SECTION");
    dxf.pair(2, "HEADER");
    dxf.pair(9, "$ACADVER");
    dxf.pair(1, "AC1009");
    dxf.pair(9, "$INSUNITS");
    dxf.pair(70, 4);  // millimetres
    dxf.pair(9, "$MEASUREMENT");
    dxf.pair(70, 1);  // metric
    dxf.pair(9, "$EXTMIN");
    dxf.point(10, {gore.extent.uMin, gore.extent.vMin});
    dxf.pair(9, "$EXTMAX");
    dxf.point(10, {gore.extent.uMax, gore.extent.vMax});
    dxf.pair(0, "ENDSEC");
    tables(dxf);
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    polyline(dxf, "CUT", gore.cut);
    polyline(dxf, "SEW", gore.sewing);
    line(dxf, gore.centre, "DASHDOT");
    for (const auto& segment : gore.grainArrow) line(dxf, segment);
    text(dxf, gore.grainLabel);
    for (const auto& tick : gore.ticks) line(dxf, tick);
    for (const auto& notch : gore.notches) polyline(dxf, "MARK", notch);
    for (const auto& label : gore.tickLabels) text(dxf, label);
    for (const auto& label : gore.title) text(dxf, label);
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    const double width = gore.extent.vMax - gore.extent.vMin;
    const double height = gore.extent.uMax - gore.extent.uMin;
    return WrittenTemplate{dxf.take(), "a drawing of " + lengthText(std::round(width)) + " x " +
                                           lengthText(std::round(height)) + " mm"};
  }
};

}  // namespace

const TemplateFormat& dxfTemplateFormat() {
  static const DxfFormat format;
  return format;
}

}  // namespace canopex
