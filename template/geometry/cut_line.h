#pragma once
// The outlines on the pattern: the sewing line with both halves of the gore,
// and the cut line grown from it by the seam allowance along the curved sides
// and by the hem allowance at the base (and at the vent's edge).
#include "template/geometry/plane.h"
#include "template/geometry/sewing_line.h"
#include "template/template_result.h"

namespace canopex {

struct Allowances {
  double seamMm = 5;
  double hemMm = 10;
};

// Closed, counter-clockwise in (v, u): up the right side from the base, then
// down the left side; the first point is the base's right corner.
Polygon sewingOutline(const SewingLine& line);

// Corners are mitred, and squared off where a mitre would reach further than
// `cutMiterLimit` times the seam allowance (a sharp apex). Refused when the
// line has fewer than two samples or the growing leaves nothing.
inline constexpr double cutMiterLimit = 3;
TemplateResult<Polygon> growCutLine(const SewingLine& line, const Allowances& allowances);

}  // namespace canopex
