#pragma once
// The vent hole: the gore is cut where the canopy's circumference is the
// vent's, x = (D / 2) acos(vent / D) from the base along the centre line.
#include <optional>

#include "arithmetic/single.h"
#include "template/template_result.h"

namespace canopex::templates {

// cm from the base; none without a vent.
using VentEdge = std::optional<arithmetic::Single>;

// `ventCm` is the vent's diameter (0 for none); a new length placed on the
// pattern, so it is worked out in double and stored as the nearest Single.
// Refused when the vent is as wide as the canopy or wider.
TemplateResult<VentEdge> ventCut(arithmetic::Single diameter, double ventCm);

}  // namespace canopex::templates
