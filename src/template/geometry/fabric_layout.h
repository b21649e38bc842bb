#pragma once
// The gores laid out on the fabric: the centre lines along the fabric's length
// (the grain), the gores side by side across its width, every other one turned
// end for end and pushed against its neighbour until their cut lines touch,
// and as many rows as the count needs. In millimetres, x across the fabric
// from one selvage, y along it from the start.
#include <vector>

#include "template/geometry/plane.h"

namespace canopex {

struct FabricPoint {
  double x = 0, y = 0;
};

struct PlacedGore {
  int number = 0;       // from 1
  bool turned = false;  // end for end: the apex towards the start
  FabricPoint corner;   // where the piece's box starts, its lowest x and y
};

struct FabricLayout {
  bool fits = false;      // a gore is no wider than the fabric
  double fabricWidth = 0;
  double pieceWidth = 0;  // the cut piece's box, across and along
  double pieceLength = 0;
  double pitch = 0;  // across, from one gore's box to the next in a row
  int perRow = 0;
  double length = 0;      // of fabric used: to the far end of the last piece
  double areaBound = 0;   // the count times the piece's area over the width
  std::vector<PlacedGore> gores;
};

// `cut` is the cut line in the pattern's (u, v); `count` at least 1.
FabricLayout layOutGores(const Polygon& cut, int count, double fabricWidthMm);

// The cut line of one gore where the layout puts it.
std::vector<FabricPoint> placedOutline(const Polygon& cut, const PlacedGore& gore);

double polygonArea(const Polygon& polygon);

}  // namespace canopex
