// The system's paper where there is no libpaper (the web build): A4, as
// libpaper gives when nothing names another.
#include "system/system_paper.h"

namespace canopex::system {

templates::SystemPaper systemPaper() {
  return {.name = "a4", .known = true, .widthMm = 210, .heightMm = 297};
}

}  // namespace canopex::system
