// The template as an ASCII DXF of release 12, the form that laser and plotter
// cutters read most widely: millimetres, the cut line one closed polyline on
// layer CUT, the sewing line on SEW, the centre line, ticks, arrow and text on
// MARK. The pattern's own axes: x across the gore, y from the base up.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "template/template_format.h"
#include "template/length_text.h"

namespace canopex {

namespace {

// Collects the drawing as pairs of lines, a group code and then its value. The type of the value
// picks the overload: 4 is written as "4", 4.0 as "4.0000".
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
  // The axes swap here: v, across the gore, becomes x and u, up from the base, becomes y. The
  // codes follow from the first one: 10 gives 10, 20 and 30, and 11 gives 11, 21 and 31.
  void point(int code, PlanePoint p) {
    pair(code, p.v);
    pair(code + 10, p.u);
    pair(code + 20, 0.0);
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// The closed flag joins the last vertex to the first, so no vertex is repeated here. SEQEND must
// follow the vertices to end their list.
void polyline(DxfText& dxf, const std::string& layer, const Polygon& polygon) {
  dxf.pair(0, "POLYLINE");
  dxf.pair(8, layer);
  dxf.pair(66, 1);
  dxf.point(10, {});
  dxf.pair(70, 1);  // closed
  for (const PlanePoint& p : polygon) {
    dxf.pair(0, "VERTEX");
    dxf.pair(8, layer);
    dxf.point(10, p);
  }
  dxf.pair(0, "SEQEND");
  dxf.pair(8, layer);
}

// Without a lineType the pair is left out and the segment takes the line type of its layer,
// CONTINUOUS for MARK.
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
  // A label of size 10 gets a height of 7.
  dxf.pair(40, label.size * 0.7);  // the height of a capital
  dxf.pair(1, label.text);
}

// Declares the line types and layers that the entities name, so it has to come before them. A new
// layer or line type needs an entry here and a higher count in its table.
void tables(DxfText& dxf) {
  dxf.pair(0, "SECTION");
  dxf.pair(2, "TABLES");
  dxf.pair(0, "TABLE");
  dxf.pair(2, "LTYPE");
  // The number of line types declared below.
  dxf.pair(70, 2);
  const auto lineType = [&](const char* name, const char* look, int dashes, double length) {
    dxf.pair(0, "LTYPE");
    dxf.pair(2, name);
    dxf.pair(70, 0);
    dxf.pair(3, look);
    dxf.pair(72, 65);
    dxf.pair(73, dashes);
    dxf.pair(40, length);
    // One dash of 6 and one gap of 3, the gap negative: two elements with a total length of 9,
    // which must agree with the arguments for DASHED.
    if (dashes > 0) {
      dxf.pair(49, 6.0);
      dxf.pair(49, -3.0);
    }
  };
  lineType("CONTINUOUS", "Solid line", 0, 0.0);
  lineType("DASHED", "Dashed __ __ __", 2, 9.0);
  dxf.pair(0, "ENDTAB");
  dxf.pair(0, "TABLE");
  dxf.pair(2, "LAYER");
  // The number of layers in the list below.
  dxf.pair(70, 4);
  for (const auto& [name, colour] : {std::pair{"0", 7}, {"CUT", 7}, {"SEW", 5}, {"MARK", 3}}) {
    dxf.pair(0, "LAYER");
    dxf.pair(2, name);
    dxf.pair(70, 0);
    dxf.pair(62, colour);
    dxf.pair(6, "CONTINUOUS");
  }
  dxf.pair(0, "ENDTAB");
  dxf.pair(0, "ENDSEC");
}

class DxfFormat final : public TemplateFormat {
 public:
  std::string_view name() const override { return "DXF"; }
  std::string_view extension() const override { return ".dxf"; }

  // The page setup is not used: the drawing is one piece at full size, whatever the page.
  TemplateResult<WrittenTemplate> write(const GoreTemplate& gore,
                                        const PageSetup&) const override {
    DxfText dxf;
    dxf.pair(0, "SECTION");
    dxf.pair(2, "HEADER");
    dxf.pair(9, "$ACADVER");
    dxf.pair(1, "AC1009");
    dxf.pair(9, "$INSUNITS");
    dxf.pair(70, 4);  // millimetres
    dxf.pair(9, "$MEASUREMENT");
    dxf.pair(70, 1);  // metric
    dxf.pair(9, "$EXTMIN");
    // Given as u, v like every plane point; point() writes vMin first, as x.
    dxf.point(10, {gore.extent.uMin, gore.extent.vMin});
    dxf.pair(9, "$EXTMAX");
    dxf.point(10, {gore.extent.uMax, gore.extent.vMax});
    dxf.pair(0, "ENDSEC");
    tables(dxf);
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    polyline(dxf, "CUT", gore.cut);
    polyline(dxf, "SEW", gore.sewing);
    line(dxf, gore.centre, "DASHED");
    for (const auto& segment : gore.grainArrow) line(dxf, segment);
    for (const auto& tick : gore.ticks) line(dxf, tick);
    for (const auto& label : gore.tickLabels) text(dxf, label);
    for (const auto& label : gore.title) text(dxf, label);
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    // Across the gore is v and up is u, matching the swap in point(), so the summary gives the
    // drawing's x size first.
    const double width = gore.extent.vMax - gore.extent.vMin;
    const double height = gore.extent.uMax - gore.extent.uMin;
    return WrittenTemplate{dxf.take(), "a drawing of " + lengthText(std::round(width)) + " x " +
                                           lengthText(std::round(height)) + " mm"};
  }
};

}  // namespace

// Built at the first call and shared by all callers; the reference stays good until the program
// ends.
const TemplateFormat& dxfTemplateFormat() {
  static const DxfFormat format;
  return format;
}

}  // namespace canopex
