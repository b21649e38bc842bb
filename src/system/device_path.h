#pragma once
// Whether a printer path names a place in /dev, where only the system makes
// files: the path as written, with "." and ".." taken out, and where its
// symbolic links lead, even to a device that is not there.
#include <string>

namespace canopex::system {

bool liesUnderDev(const std::string& path);

}  // namespace canopex::system
