#include "system/device_path.h"

#include <filesystem>
#include <system_error>

namespace canopex::system {

namespace {

namespace fs = std::filesystem;

bool lexicallyUnderDev(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error).lexically_normal();
  if (error) return false;
  auto part = absolute.begin();
  return part != absolute.end() && ++part != absolute.end() && *part == "dev" &&
         ++part != absolute.end();
}

}  // namespace

bool liesUnderDev(const std::string& path) {
  fs::path current = path;
  // A chain of links is followed as open(2) would follow it, to its last
  // link's target, whether that exists or not.
  for (int link = 0; link < 40; ++link) {
    if (lexicallyUnderDev(current)) return true;
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(current, error);
    if (!error && lexicallyUnderDev(resolved)) return true;
    if (!fs::is_symlink(fs::symlink_status(current, error)) || error) return false;
    const fs::path target = fs::read_symlink(current, error);
    if (error) return false;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return false;
}

}  // namespace canopex::system
