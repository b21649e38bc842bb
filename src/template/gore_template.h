#pragma once
// Everything drawn on the template, in millimetres on the pattern (u along the
// centre line from the base, v across): the outlines, the centre line with its
// grain arrow and label, a tick at each of the report's points with its label,
// the notches on both seam edges, the title block, and the gores laid out on
// the fabric. The formats only place these on their pages.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "program/canopy_data.h"
#include "template/geometry/cut_line.h"
#include "template/geometry/fabric_layout.h"
#include "template/geometry/plane.h"
#include "template/shroud_line_cut.h"
#include "template/template_result.h"

namespace canopex::templates {

struct TemplateOptions {
  Allowances allowances;
  double ventCm = 0;
  double fabricWidthCm = 150;
  double cutGapMm = 0;  // between the pieces on the fabric
  // The template's labels in inches (the options are read in inches too),
  // the fabric in eighths of a yard, a DXF drawn in inches.
  bool inches = false;
  double lineAllowanceCm = defaultLineAllowanceCm;
  // Equal options make the same gore.
  bool operator==(const TemplateOptions&) const = default;
};

struct PatternText {
  PlanePoint at;    // the left end of the text's base line
  double size = 0;  // mm, the height of a capital
  std::string text;
  // The direction it reads, in degrees from +v towards +u: 0 reads along +v,
  // upright on the sheet; 90 reads up the centre line.
  double angle = 0;
};

struct PatternLine {
  PlanePoint from, to;
};

struct GoreTemplate {
  Polygon sewing;  // closed
  Polygon cut;     // closed
  PatternLine centre;
  std::vector<PatternLine> grainArrow;  // the shaft and the two heads
  // "grain" beside the arrow; none on a gore too narrow for it.
  std::optional<PatternText> grainLabel;
  std::vector<PatternLine> ticks;       // across the centre line
  std::vector<PatternText> tickLabels;
  // On the piece: "seam 5 mm" along the right edge (and the left's own along
  // the left edge for a felled seam), "hem 10 mm" in the hem, "fold" beyond
  // the vent's edge; each where there is room for it.
  std::vector<PatternText> allowanceLabels;
  std::vector<Polygon> notches;         // closed triangles on the seam edges
  std::vector<PatternText> title;
  std::vector<std::string> titleLines;  // the same text, for formats that place it themselves
  // What every page of the template says it belongs to, in two short lines.
  std::array<std::string, 2> identity;
  int gores = 0;
  bool inches = false;  // labelled in inches; a DXF is drawn in inches
  FabricLayout fabric;  // the gores on the fabric
  // What looks odd but is drawn as asked ("the seam allowance of 12 mm is over
  // a quarter of the gore's width ..."), for the user.
  std::vector<std::string> warnings;
  Extent extent;        // of all the above but the layout
};

// After a completed report, from the variables it used. An allowance wider
// than the gore at its widest, or a hem at the vent wider than the gore at the
// vent's edge, is refused as a usage error, with the figures.
TemplateResult<GoreTemplate> makeGoreTemplate(const program::CanopyData& run,
                                              const TemplateOptions& options);

}  // namespace canopex::templates
