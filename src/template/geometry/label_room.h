#pragma once
// What a label placed on the piece keeps clear of: every line drawn on it
// (outlines, centre line, ticks, notches, the grain's arrow) and every text
// placed before it, each looked up by where it lies so that a gore of many
// points is searched as fast as a small one.
#include <array>
#include <vector>

#include "template/geometry/box_index.h"
#include "template/gore_template.h"

namespace canopex::templates {

// The corners of a convex box on the pattern, in order round it.
using PlaneBox = std::array<PlanePoint, 4>;

class LabelRoom {
 public:
  LabelRoom(std::vector<PatternLine> lines, std::vector<PatternText> texts);

  // Whether the box lies at least `clearance` mm from every line and every
  // text's box.
  bool clear(const PlaneBox& box, double clearance) const;
  // A text placed since, for the next label to keep clear of.
  void add(const PatternText& text);

 private:
  std::vector<PatternLine> lines_;
  std::vector<PlaneBox> texts_;
  BoxIndex lineIndex_, textIndex_;
  std::vector<PlaneBox> added_;
};

// Every line drawn on the piece: the outlines, the centre line, the grain's
// arrow, the ticks and the notches.
std::vector<PatternLine> linesOf(const GoreTemplate& gore);

// The least distance between a segment and a convex box: 0 where they meet.
double distanceToBox(PlanePoint a, PlanePoint b, const PlaneBox& box);

}  // namespace canopex::templates
