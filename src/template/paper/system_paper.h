#pragma once
// The paper the system names for printing (libpaper's answer on the console,
// A4 where there is none), as the template takes it when no --paper is given.
#include <string>

namespace canopex::templates {

struct SystemPaper {
  std::string name;    // as configured, e.g. "a4"
  bool known = false;  // its size is known
  double widthMm = 0;
  double heightMm = 0;
};

}  // namespace canopex::templates
