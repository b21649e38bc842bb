#include "template/geometry/grain_label.h"

#include "template/geometry/seam_label.h"
#include "template/pattern_text_box.h"
#include "template/text_metrics.h"

namespace canopex::templates {

std::optional<PatternText> grainLabel(double from, double to, double side, double size,
                                      const LabelRoom& room) {
  constexpr double gap = 1.5;  // from the arrow's head
  for (double s = size; s >= leastGrainSizeMm - 1e-9; s -= 0.25) {
    const double v = side - textWidth("grain", s) / 2;
    // Its base line above the upper head; its top below the lower one.
    for (const double u : {to + gap, from - gap - s}) {
      const PatternText label{{u, v}, s, "grain"};
      if (room.clear(textCorners(label), labelClearanceMm)) return label;
    }
  }
  return std::nullopt;
}

}  // namespace canopex::templates
