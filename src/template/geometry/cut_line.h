#pragma once
// The outlines on the pattern: the sewing line with both halves of the gore,
// and the cut line grown from it by the seam allowance along the curved sides
// and by the hem allowance at the base (and at the vent's edge).
#include <optional>
#include <vector>

#include "template/geometry/plane.h"
#include "template/geometry/sewing_line.h"
#include "template/template_result.h"

namespace canopex::templates {

// A felled seam takes a different allowance on each edge: the left edge is
// the one at negative v.
struct Allowances {
  Allowances() = default;
  Allowances(double seam, double hem, std::optional<double> leftSeam = std::nullopt)
      : seamMm(seam), hemMm(hem), leftSeamMm(leftSeam) {}
  double seamMm = 5;  // the right edge's, and the left's unless it has its own
  double hemMm = 10;
  std::optional<double> leftSeamMm;
  double leftSeam() const { return leftSeamMm.value_or(seamMm); }
  bool felled() const { return leftSeam() != seamMm; }
  bool operator==(const Allowances&) const = default;
};

// Closed, counter-clockwise in (v, u): up the right side from the base, then
// down the left side; the first point is the base's right corner.
Polygon sewingOutline(const SewingLine& line);

// The right side of the sewing line as drawn, from the base up, within the
// tolerance below: what sewingOutline mirrors and growCutLine grows from,
// worked out once where both are wanted.
using SewingSide = std::vector<PlanePoint>;
SewingSide sewingSide(const SewingLine& line);
Polygon sewingOutline(const SewingSide& side);

// The sewing line as drawn, and the outline that the cut line grows from, leave
// out the samples that their neighbours carry: every sample, and so every one of
// the report's points, lies within this distance (mm) of the line drawn. It
// keeps a curve's vertices a few millimetres apart instead of a few micrometres
// at a fine spacing, which is what keeps Clipper's offset and the files small.
inline constexpr double sewingLineTolerance = 0.005;

// The largest gore drawn, in mm along the centre line and across the base:
// 200 m, far beyond any toy's canopy and well inside Clipper's integer range.
inline constexpr double largestGoreMm = 200'000;
bool withinLargestGore(const SewingLine& line);

// Corners are mitred, and squared off where a mitre would reach further than
// `cutMiterLimit` times the seam allowance (a sharp apex). Refused when the
// line has fewer than two samples or the growing leaves nothing.
inline constexpr double cutMiterLimit = 3;
// At a vent the hem above the vent's edge is the mirror image, about that edge,
// of the cut line below it: folded back along the edge, the hem lies on the
// side seams' allowance. Refused too for a gore beyond withinLargestGore.
TemplateResult<Polygon> growCutLine(const SewingLine& line, const Allowances& allowances);
// The same from the line's side as sewingSide gives it.
TemplateResult<Polygon> growCutLine(const SewingLine& line, const SewingSide& side,
                                    const Allowances& allowances);

}  // namespace canopex::templates
