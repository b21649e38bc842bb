/*
 * Writes the bytes to a temporary file beside the target and renames it over the path once they
 * are synced and closed, so a failure before that leaves the old file as it was. Success returns
 * nothing, failure the system's error text.
 */
#include "system/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace canopex {

namespace {

// The temporary file shares the target's folder because rename cannot cross file systems; "a.pdf"
// gives ".".
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string reasonFor(int error) { return std::strerror(error); }

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view bytes) {
  std::string temporary = folderOf(path) + "/.canopex-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return reasonFor(errno);
  // The error comes in by value, since close and unlink may overwrite errno.
  const auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return reasonFor(error);
  };
  // The permissions a newly created file would have: 0666 less the umask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) return fail(errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
  // A descriptor must not be closed twice, so this branch does not go through fail.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return reasonFor(error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return reasonFor(error);
  }
  return std::nullopt;
}

}  // namespace canopex
