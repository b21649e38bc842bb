#pragma once
// Everything drawn on the template, in millimetres on the pattern (u along the
// centre line from the base, v across): the outlines, the centre line with its
// grain arrow, a tick at each of the report's points, and the title block. The
// formats only place these on their pages.
#include <string>
#include <vector>

#include "program/canopy_data.h"
#include "template/geometry/cut_line.h"
#include "template/geometry/plane.h"
#include "template/template_result.h"

namespace canopex {

struct TemplateOptions {
  Allowances allowances;
  double ventCm = 0;
};

struct PatternText {
  PlanePoint at;    // the left end of the text's base line, reading along +v
  double size = 0;  // mm, the height of a capital
  std::string text;
};

struct PatternLine {
  PlanePoint from, to;
};

struct GoreTemplate {
  Polygon sewing;  // closed
  Polygon cut;     // closed
  PatternLine centre;
  std::vector<PatternLine> grainArrow;  // the shaft and the two heads
  std::vector<PatternLine> ticks;       // across the centre line
  std::vector<PatternText> tickLabels;
  std::vector<PatternText> title;
  std::vector<std::string> titleLines;  // the same text, for formats that place it themselves
  Extent extent;                        // of all the above
};

// After a completed report, from the variables it used.
TemplateResult<GoreTemplate> makeGoreTemplate(const CanopyData& run,
                                              const TemplateOptions& options);

}  // namespace canopex
