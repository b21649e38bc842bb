#include "template/fabric_layout_files.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "template/dxf_writer.h"
#include "template/fabric_layout_drawing.h"
#include "template/fabric_layout_text.h"
#include "template/inch_text.h"
#include "template/svg_drawing.h"

namespace canopex::templates {

namespace {

constexpr double border = 10;  // mm round the fabric in the SVG

}  // namespace

std::string layoutFileName(const std::string& templateFile) {
  const std::size_t slash = templateFile.rfind('/');
  const std::size_t dot = templateFile.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return templateFile + "-layout";
  }
  return templateFile.substr(0, dot) + "-layout" + templateFile.substr(dot);
}

std::string fabricLayoutSvg(const FabricLayout& layout, const Polygon& cut) {
  // The fabric's start at the top, x across from the left selvage, at full
  // size.
  const double length = layout.fits ? layout.length : 0;
  SvgDrawing d(fabricNeeded(layout));
  d.beginPage(layout.fabricWidth + 2 * border, length + 2 * border + 12);
  d.save();
  d.translate(border, border);
  drawFabricLayout(d, layout, cut, 1);
  d.restore();
  d.colour({});
  d.name("fabric-needed");
  d.text(border, length + border + 8, 5, fabricNeeded(layout));
  d.endPage();
  return d.svg();
}

std::string fabricLayoutDxf(const FabricLayout& layout, const Polygon& cut) {
  // DXF's y runs up: the fabric's start at y = 0, its length upwards; in
  // inches for a layout in inches.
  const double unit = layout.inches ? mmPerInch : 1;
  const auto at = [unit](FabricPoint p) { return DxfPoint{p.x / unit, p.y / unit}; };
  const double length = layout.fits ? layout.length : 0;
  DxfWriter dxf;
  dxf.header(at({-8, 0}), at({layout.fabricWidth, length + 18}), false, layout.inches);
  dxf.tables({}, {{"FABRIC", 7, "CONTINUOUS"}, {"CUT", 7, "CONTINUOUS"}, {"MARK", 7, "CONTINUOUS"}});
  dxf.beginEntities();
  dxf.polyline("FABRIC", {at({0, 0}), at({layout.fabricWidth, 0}), at({layout.fabricWidth, length}),
                          at({0, length})});
  const Polygon piece = layoutOutline(cut, 1);
  for (const PlacedGore& gore : layout.gores) {
    std::vector<DxfPoint> outline;
    for (const FabricPoint& p : placedOutline(piece, gore)) outline.push_back(at(p));
    dxf.polyline("CUT", outline);
    dxf.text("MARK", at(pieceCentre(layout, gore)), goreNumberSize(layout, 1) * 0.7 / unit,
             std::to_string(gore.number));
  }
  dxf.text("MARK", at({0, length + 8}), 3.5 / unit, fabricNeeded(layout));
  // The selvages are the long edges, x = 0 and x = the width; the grain runs
  // along them: a double arrow beside the first, and the words after the
  // fabric needed.
  if (layout.fits && length > 30) {
    const double x = -6, from = 10, to = std::min(length - 10, 200.0);
    dxf.line("MARK", at({x, from}), at({x, to}));
    for (const auto& [end, back] : {std::pair{from, 3.0}, std::pair{to, -3.0}}) {
      dxf.line("MARK", at({x, end}), at({x - 1.5, end + back}));
      dxf.line("MARK", at({x, end}), at({x + 1.5, end + back}));
    }
  }
  dxf.text("MARK", at({0, length + 14}), 3.5 / unit,
           "selvage at both long edges; grain along them, as the arrow");
  return dxf.finish();
}

}  // namespace canopex::templates
