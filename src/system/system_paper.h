#pragma once
// The system's paper size as libpaper reports it: PAPERSIZE, then the paper
// configuration file (/etc/papersize), then A4 when neither names one.
#include "template/paper/system_paper.h"

namespace canopex::system {

templates::SystemPaper systemPaper();

}  // namespace canopex::system
