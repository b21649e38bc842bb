/*
 * Finds the file behind a path and compares two paths by it. namesOneFile first walks each path's
 * symbolic links with followedLinks, then compares device and inode, or, when either stat fails,
 * the resolved folder plus the last name. Paths stay text throughout, and a step that fails hands
 * back the path reached so far.
 */
#include "system/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace canopex::system {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string followedLinks(std::string path) {
  for (int links = 0; links < 40; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    // One byte more than the reported length, so a result that fills the buffer shows the target
    // was cut off.
    std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096) + 1,
                       '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    // A link /a/x holding "b" leads to /a/b.
    path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
  }
  return path;
}

namespace {

// The folder resolved by the system, and the name in it.
std::string resolved(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char folder[PATH_MAX];
  if (::realpath(folderOf(path).c_str(), folder) == nullptr) return path;
  return std::string(folder) + "/" + name;
}

}  // namespace

bool namesOneFile(const std::string& one, const std::string& other) {
  const std::string first = followedLinks(one), second = followedLinks(other);
  struct stat a {}, b{};
  if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  }
  return resolved(first) == resolved(second);
}

}  // namespace canopex::system
