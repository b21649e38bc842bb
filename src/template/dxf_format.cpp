// The template as an ASCII DXF of release 12, the form that laser and plotter
// cutters read most widely: millimetres, the cut line one closed polyline on
// layer CUT, the sewing line on SEW, the centre line, ticks, arrow and text on
// MARK with the notches. The pattern's own axes, x across the gore and y from
// the base up, with the cut line's base left corner at (0, 0): cutter software
// puts the drawing on its bed.
#include <cmath>
#include <string>
#include <vector>

#include "template/dxf_writer.h"
#include "template/geometry/drawing_origin.h"
#include "template/inch_text.h"
#include "template/length_text.h"
#include "template/pattern_styles.h"
#include "template/template_format.h"

namespace canopex::templates {

namespace {

// The pattern's (u, v) as the drawing's (x, y): v across, u up, from the
// drawing's origin.
class PatternDxf {
 public:
  // `unit` millimetres to the drawing's unit: 1, or 25.4 for inches.
  PatternDxf(PlanePoint origin, double unit) : origin_(origin), unit_(unit) {}
  DxfPoint at(PlanePoint p) const {
    return {(p.v - origin_.v) / unit_, (p.u - origin_.u) / unit_};
  }
  double length(double mm) const { return mm / unit_; }
  std::vector<DxfPoint> at(const Polygon& polygon) const {
    std::vector<DxfPoint> points;
    points.reserve(polygon.size());
    for (const PlanePoint& p : polygon) points.push_back(at(p));
    return points;
  }

 private:
  PlanePoint origin_;
  double unit_;
};

// A line type of the dashes of a pattern style: on lengths positive, off
// lengths negative.
DxfLineType lineType(const char* name, const char* look, const LineStyle& style,
                     const PatternDxf& pattern) {
  DxfLineType type{name, look, {}};
  for (std::size_t i = 0; i < style.dash.size(); ++i) {
    const double dash = pattern.length(style.dash[i]);
    type.dashes.push_back(i % 2 == 0 ? dash : -dash);
  }
  return type;
}

class DxfFormat final : public TemplateFormat {
 public:
  std::string_view name() const override { return "DXF"; }
  std::string_view extension() const override { return ".dxf"; }

  TemplateResult<WrittenTemplate> write(const GoreTemplate& gore,
                                        const PageSetup&) const override {
    const PatternDxf pattern(baseLeftCorner(gore.cut), gore.inches ? mmPerInch : 1);
    DxfWriter dxf;
    dxf.header(pattern.at({gore.extent.uMin, gore.extent.vMin}),
               pattern.at({gore.extent.uMax, gore.extent.vMax}), true, gore.inches);
    // As the PDF draws them: the sewing line dashed, the centre line dash-dot.
    dxf.tables({lineType("CONTINUOUS", "Solid line", cutLine, pattern),
                lineType("DASHED", "Dashed __ __ __", sewingLine, pattern),
                lineType("DASHDOT", "Dash dot __ . __ .", centreLine, pattern)},
               {{"0", 7, "CONTINUOUS"}, {"CUT", 7, "CONTINUOUS"}, {"SEW", 5, "DASHED"},
                {"MARK", 3, "CONTINUOUS"}});
    dxf.beginEntities();
    const auto line = [&](const PatternLine& segment, const char* type = nullptr) {
      dxf.line("MARK", pattern.at(segment.from), pattern.at(segment.to), type);
    };
    // The height of a capital.
    const auto text = [&](const PatternText& label) {
      dxf.text("MARK", pattern.at(label.at), pattern.length(label.size * 0.7), label.text,
               label.angle);
    };
    dxf.polyline("CUT", pattern.at(gore.cut));
    dxf.polyline("SEW", pattern.at(gore.sewing));
    line(gore.centre, "DASHDOT");
    for (const auto& segment : gore.grainArrow) line(segment);
    if (gore.grainLabel) text(*gore.grainLabel);
    for (const auto& tick : gore.ticks) line(tick);
    for (const auto& notch : gore.notches) dxf.polyline("MARK", pattern.at(notch));
    for (const auto& label : gore.tickLabels) text(label);
    for (const auto& label : gore.allowanceLabels) text(label);
    for (const auto& label : gore.title) text(label);
    const double width = gore.extent.vMax - gore.extent.vMin;
    const double height = gore.extent.uMax - gore.extent.uMin;
    return WrittenTemplate{dxf.finish(), "a drawing of " + lengthText(std::round(width)) + " x " +
                                             lengthText(std::round(height)) + " mm"};
  }
};

}  // namespace

const TemplateFormat& dxfTemplateFormat() {
  static const DxfFormat format;
  return format;
}

}  // namespace canopex::templates
