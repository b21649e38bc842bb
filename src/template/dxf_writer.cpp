/*
 * Builds a drawing as one growing string of code and value lines, which every call appends to
 * through the string form of pair(). Nothing checks the order of calls: header, tables,
 * beginEntities, then the entities and finish. The section that beginEntities opens is closed only
 * by finish, which also moves the text out, so a writer serves one drawing.
 */
#include "template/dxf_writer.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace canopex::templates {

void DxfWriter::pair(int code, const std::string& value) {
  text_ += std::to_string(code) + "\n" + value + "\n";
}

void DxfWriter::pair(int code, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  pair(code, std::string(buffer));
}

void DxfWriter::pair(int code, int value) { pair(code, std::to_string(value)); }

void DxfWriter::point(int code, DxfPoint p) {
  // The base code tells points of one entity apart: 10 gives codes 10, 20 and 30, while a line's
  // far end at 11 gives 11, 21 and 31.
  pair(code, p.x);
  pair(code + 10, p.y);
  pair(code + 20, 0.0);
}

void DxfWriter::header(DxfPoint min, DxfPoint max, bool metric, bool inches) {
  pair(0, "SECTION");
  pair(2, "HEADER");
  pair(9, "$ACADVER");
  pair(1, "AC1009");
  pair(9, "$INSUNITS");
  pair(70, inches ? 1 : 4);  // inches or millimetres
  // Inches win over `metric`: with both set, the units are 1 and the measurement 0.
  if (metric || inches) {
    pair(9, "$MEASUREMENT");
    pair(70, inches ? 0 : 1);
  }
  pair(9, "$EXTMIN");
  point(10, min);
  pair(9, "$EXTMAX");
  point(10, max);
  pair(0, "ENDSEC");
}

void DxfWriter::tables(const std::vector<DxfLineType>& lineTypes,
                       const std::vector<DxfLayer>& layers) {
  pair(0, "SECTION");
  pair(2, "TABLES");
  if (!lineTypes.empty()) {
    pair(0, "TABLE");
    pair(2, "LTYPE");
    pair(70, static_cast<int>(lineTypes.size()));
    for (const DxfLineType& type : lineTypes) {
      double length = 0;
      // Gaps are negative, so absolute values are summed: dashes of 6 and -3 make a pattern 9
      // long. A solid type has no dashes and length 0.
      for (const double dash : type.dashes) length += std::abs(dash);
      pair(0, "LTYPE");
      pair(2, type.name);
      pair(70, 0);
      pair(3, type.look);
      pair(72, 65);
      pair(73, static_cast<int>(type.dashes.size()));
      pair(40, length);
      for (const double dash : type.dashes) pair(49, dash);
    }
    pair(0, "ENDTAB");
  }
  pair(0, "TABLE");
  pair(2, "LAYER");
  pair(70, static_cast<int>(layers.size()));
  for (const DxfLayer& layer : layers) {
    pair(0, "LAYER");
    pair(2, layer.name);
    pair(70, 0);
    pair(62, layer.colour);
    pair(6, layer.lineType);
  }
  pair(0, "ENDTAB");
  pair(0, "ENDSEC");
}

void DxfWriter::beginEntities() {
  pair(0, "SECTION");
  pair(2, "ENTITIES");
}

void DxfWriter::polyline(const char* layer, const std::vector<DxfPoint>& points) {
  pair(0, "POLYLINE");
  pair(8, layer);
  pair(66, 1);
  point(10, {});  // the polyline's elevation
  // The closing edge comes from this flag, so the first point is not repeated: a square needs four
  // vertices.
  pair(70, 1);    // closed
  for (const DxfPoint& p : points) {
    pair(0, "VERTEX");
    pair(8, layer);
    point(10, p);
  }
  // Ends the vertex list; without it a reader could not tell where the polyline stops.
  pair(0, "SEQEND");
  pair(8, layer);
}

void DxfWriter::line(const char* layer, DxfPoint from, DxfPoint to, const char* lineType) {
  pair(0, "LINE");
  pair(8, layer);
  if (lineType) pair(6, lineType);
  point(10, from);
  point(11, to);
}

void DxfWriter::text(const char* layer, DxfPoint at, double height, const std::string& words,
                     double rotation) {
  pair(0, "TEXT");
  pair(8, layer);
  point(10, at);
  pair(40, height);
  pair(1, words);
  if (rotation != 0) pair(50, rotation);
}

std::string DxfWriter::finish() {
  pair(0, "ENDSEC");
  pair(0, "EOF");
  return std::move(text_);
}

}  // namespace canopex::templates
