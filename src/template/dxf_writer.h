#pragma once
// An ASCII DXF of release 12 in millimetres, as the template's drawing and the
// layout on the fabric write it: the header with the drawing's extent, the
// tables of line types and layers, and the entities, each a group code and
// its value a line. Points are the drawing's own (x, y); the caller turns its
// coordinates into them.
#include <string>
#include <vector>

namespace canopex::templates {

struct DxfPoint {
  double x = 0, y = 0;
};

struct DxfLineType {
  const char* name;
  const char* look;            // how a reader lists it: "Dashed __ __ __"
  std::vector<double> dashes;  // on lengths positive, off lengths negative
};

struct DxfLayer {
  const char* name;
  int colour;  // the palette's number: 7 white or black, 5 blue, 3 green
  const char* lineType;
};

class DxfWriter {
 public:
  void pair(int code, const std::string& value);
  void pair(int code, double value);  // to 4 places
  void pair(int code, int value);
  void point(int code, DxfPoint p);  // x, y at code, code + 10, z = 0 at code + 20

  // The header in millimetres, `metric` adding that the drawing is metric;
  // with `inches`, in inches and imperial.
  void header(DxfPoint min, DxfPoint max, bool metric, bool inches = false);
  // The tables, the line types' left out when there are none.
  void tables(const std::vector<DxfLineType>& lineTypes, const std::vector<DxfLayer>& layers);
  void beginEntities();
  // A closed polyline, a line (in the layer's line type unless one is given),
  // a text with the left end of its base line at `at`, `height` its capitals',
  // reading `rotation` degrees counter-clockwise from +x.
  void polyline(const char* layer, const std::vector<DxfPoint>& points);
  void line(const char* layer, DxfPoint from, DxfPoint to, const char* lineType = nullptr);
  void text(const char* layer, DxfPoint at, double height, const std::string& words,
            double rotation = 0);
  // The entities' end and the file's.
  std::string finish();

 private:
  std::string text_;
};

}  // namespace canopex::templates
