#pragma once
// The gores laid out on the fabric: every centre line along the fabric's
// length (the grain), each gore upright or turned end for end. Two layouts are
// tried and the shorter kept: plain rows (every other gore turned and pushed
// against its neighbour, the rows a whole gore apart), and a brick layout in
// which each gore in turn drops as far towards the start as it goes, into the
// valleys between the gores before it or at the fabric's edges. Pieces keep
// `cutGap` between their cut lines. In millimetres, x across the fabric from
// one selvage, y along it from the start.
#include <vector>

#include "template/geometry/plane.h"

namespace canopex::templates {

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
  double cutGap = 0;      // between neighbouring cut lines
  double pieceWidth = 0;  // the cut piece's box, across and along
  double pieceLength = 0;
  double length = 0;      // of fabric used: to the far end of the last piece
  double rowsLength = 0;  // what plain rows, a whole gore apart, would use
  bool brick = false;     // the brick layout was the shorter
  double areaBound = 0;   // the count times the piece's area over the width
  bool inches = false;    // said in yards and inches
  std::vector<PlacedGore> gores;
};

// `cut` is the cut line in the pattern's (u, v); `count` at least 1.
FabricLayout layOutGores(const Polygon& cut, int count, double fabricWidthMm,
                         double cutGapMm = 0);

// The cut line of one gore where the layout puts it.
std::vector<FabricPoint> placedOutline(const Polygon& cut, const PlacedGore& gore);

double polygonArea(const Polygon& polygon);

}  // namespace canopex::templates
