#include "template/fabric_layout_files.h"

#include <algorithm>
#include <cstdio>

#include "template/fabric_layout_text.h"
#include "template/geometry/simplified_line.h"
#include "template/svg_number.h"

namespace canopex {

namespace {

constexpr double border = 10;  // mm round the fabric in the SVG

// The gores of a layout are for planning the fabric, not for cutting: their
// outlines keep the points that stand a tenth of a millimetre off the line.
Polygon planned(const Polygon& cut) { return simplifiedOutline(cut, 0.1); }

// The size of a gore's number: large enough to read across the room, small
// enough to stay inside the piece.
double numberSize(const FabricLayout& layout) {
  return std::clamp(layout.pieceWidth / 6, 3.0, 40.0);
}

FabricPoint pieceCentre(const FabricLayout& layout, const PlacedGore& gore) {
  // A third of the way from the base, where the piece is wide.
  const double y = gore.turned ? gore.corner.y + layout.pieceLength * 2 / 3
                               : gore.corner.y + layout.pieceLength / 3;
  return {gore.corner.x + layout.pieceWidth / 2, y};
}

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
  const double length = layout.fits ? layout.length : 0;
  const double width = layout.fabricWidth + 2 * border;
  const double height = length + 2 * border + 12;
  // The fabric's start at the top, x across from the left selvage.
  const auto at = [&](FabricPoint p) {
    return svgNumber(p.x + border) + " " + svgNumber(p.y + border);
  };
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + svgNumber(width) +
      "mm\" height=\"" + svgNumber(height) + "mm\" viewBox=\"0 0 " + svgNumber(width) + " " +
      svgNumber(height) + "\">\n"
      "<title>" + fabricNeeded(layout) + "</title>\n"
      "<rect id=\"fabric\" x=\"" + svgNumber(border) + "\" y=\"" + svgNumber(border) +
      "\" width=\"" +
      svgNumber(layout.fabricWidth) + "\" height=\"" + svgNumber(length) +
      "\" fill=\"none\" stroke=\"#808080\" stroke-width=\"0.5\" stroke-dasharray=\"8 4\"/>\n"
      "<g id=\"gores\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\">\n";
  for (const PlacedGore& gore : layout.gores) {
    const std::vector<FabricPoint> outline = placedOutline(planned(cut), gore);
    std::string d;
    for (std::size_t i = 0; i < outline.size(); ++i) d += (i == 0 ? "M" : " L") + at(outline[i]);
    svg += "<path id=\"gore-" + std::to_string(gore.number) + "\" d=\"" + d + " Z\"/>\n";
  }
  svg += "</g>\n<g id=\"gore-numbers\" font-family=\"monospace\" fill=\"#000000\" "
         "text-anchor=\"middle\" font-size=\"" + svgNumber(numberSize(layout)) + "\">\n";
  for (const PlacedGore& gore : layout.gores) {
    const FabricPoint c = pieceCentre(layout, gore);
    svg += "<text x=\"" + svgNumber(c.x + border) + "\" y=\"" + svgNumber(c.y + border) + "\">" +
           std::to_string(gore.number) + "</text>\n";
  }
  svg += "</g>\n<text id=\"fabric-needed\" x=\"" + svgNumber(border) + "\" y=\"" +
         svgNumber(length + border + 8) + "\" font-family=\"monospace\" font-size=\"5\">" +
         fabricNeeded(layout) + "</text>\n</svg>\n";
  return svg;
}

std::string fabricLayoutDxf(const FabricLayout& layout, const Polygon& cut) {
  std::string dxf;
  const auto pair = [&](int code, const std::string& value) {
    dxf += std::to_string(code) + "\n" + value + "\n";
  };
  const auto real = [&](int code, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    pair(code, buffer);
  };
  // DXF's y runs up: the fabric's start at y = 0, its length upwards.
  const auto point = [&](int code, FabricPoint p) {
    real(code, p.x);
    real(code + 10, p.y);
    real(code + 20, 0);
  };
  const double length = layout.fits ? layout.length : 0;
  const auto polyline = [&](const char* layer, const std::vector<FabricPoint>& points) {
    pair(0, "POLYLINE");
    pair(8, layer);
    pair(66, "1");
    point(10, {});
    pair(70, "1");
    for (const FabricPoint& p : points) {
      pair(0, "VERTEX");
      pair(8, layer);
      point(10, p);
    }
    pair(0, "SEQEND");
    pair(8, layer);
  };
  const auto text = [&](FabricPoint at, double size, const std::string& words) {
    pair(0, "TEXT");
    pair(8, "MARK");
    point(10, at);
    real(40, size);
    pair(1, words);
  };
  pair(0, "SECTION");
  pair(2, "HEADER");
  pair(9, "$ACADVER");
  pair(1, "AC1009");
  pair(9, "$INSUNITS");
  pair(70, "4");
  pair(9, "$EXTMIN");
  point(10, {0, 0});
  pair(9, "$EXTMAX");
  point(10, {layout.fabricWidth, length + 12});
  pair(0, "ENDSEC");
  pair(0, "SECTION");
  pair(2, "TABLES");
  pair(0, "TABLE");
  pair(2, "LAYER");
  pair(70, "3");
  for (const char* layer : {"FABRIC", "CUT", "MARK"}) {
    pair(0, "LAYER");
    pair(2, layer);
    pair(70, "0");
    pair(62, "7");
    pair(6, "CONTINUOUS");
  }
  pair(0, "ENDTAB");
  pair(0, "ENDSEC");
  pair(0, "SECTION");
  pair(2, "ENTITIES");
  polyline("FABRIC", {{0, 0}, {layout.fabricWidth, 0}, {layout.fabricWidth, length}, {0, length}});
  for (const PlacedGore& gore : layout.gores) {
    polyline("CUT", placedOutline(planned(cut), gore));
    text(pieceCentre(layout, gore), numberSize(layout) * 0.7, std::to_string(gore.number));
  }
  text({0, length + 8}, 3.5, fabricNeeded(layout));
  pair(0, "ENDSEC");
  pair(0, "EOF");
  return dxf;
}

}  // namespace canopex
