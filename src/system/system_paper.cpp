/*
 * Asks libpaper for the system's paper name and turns its size from points into millimetres.
 */
#include "system/system_paper.h"

#include <paper.h>

#include <cstdlib>

namespace canopex::system {

templates::SystemPaper systemPaper() {
  // A point is 1/72 inch: 595 points give about 209.9 mm.
  constexpr double mmPerPoint = 25.4 / 72;
  templates::SystemPaper paper;
  paperinit();
  char* name = systempapername();
  paper.name = name ? name : "a4";
  std::free(name);
  if (const struct paper* info = paperinfo(paper.name.c_str())) {
    paper.known = true;
    paper.widthMm = paperpswidth(info) * mmPerPoint;
    paper.heightMm = paperpsheight(info) * mmPerPoint;
  }
  paperdone();
  return paper;
}

}  // namespace canopex::system
