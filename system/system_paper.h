#pragma once
// The system's paper size as libpaper reports it: PAPERSIZE, then the paper
// configuration file (/etc/papersize), then A4 when neither names one.
#include <optional>
#include <string>

namespace canopex {

struct SystemPaper {
  std::string name;    // as configured, e.g. "a4"
  bool known = false;  // libpaper knows its size
  double widthMm = 0;
  double heightMm = 0;
};

SystemPaper systemPaper();

}  // namespace canopex
