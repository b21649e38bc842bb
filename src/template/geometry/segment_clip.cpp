/*
 * Narrows the parameter range from 0 to 1 against the box's four sides in turn, stopping once
 * nothing is left.
 */
#include "template/geometry/segment_clip.h"

#include <algorithm>

namespace canopex::templates {

bool clipSegment(PagePoint a, PagePoint b, const PageBox& box, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // Entering across this side: from x 0 to 10 with left 2, t0 becomes 0.2.
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace canopex::templates
