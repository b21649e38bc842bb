#include "system/whole_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system/signals/signals.h"

namespace canopex {

namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string reasonFor(int error) { return std::strerror(error); }

// The temporary file being written, removed by a signal that ends the process
// before the rename: the name is copied where a signal handler may read it.
char pendingName[PATH_MAX + 32];
volatile std::sig_atomic_t pending = 0;

void removePending() noexcept {
  if (pending) ::unlink(pendingName);
  pending = 0;
}

// Registers the temporary file for removal at every ending while it lives.
class PendingFile {
 public:
  explicit PendingFile(const std::string& name) {
    if (name.size() >= sizeof pendingName) return;
    std::memcpy(pendingName, name.c_str(), name.size() + 1);
    pending = 1;
    handBackAtEveryEnding(removePending);
  }
  ~PendingFile() {
    pending = 0;
    stopHandingBackAt(removePending);
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
};

// The path a chain of symbolic links ends at (the path itself when it is no
// link); a link's relative target is taken from the link's folder. A chain
// longer than the system follows is left where it stops, for the write to fail.
std::string followedLinks(std::string path) {
  for (int links = 0; links < 40; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096) + 1,
                       '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
  }
  return path;
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& named, std::string_view bytes) {
  const std::string path = followedLinks(named);
  std::string temporary = folderOf(path) + "/.canopex-XXXXXX";
  // No signal may end the process between the file's creation and its
  // registration for removal: they are held back until both are done.
  sigset_t every{}, earlierMask{};
  ::sigfillset(&every);
  ::pthread_sigmask(SIG_BLOCK, &every, &earlierMask);
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  const int createError = errno;
  std::optional<PendingFile> removedAtAnEnding;
  if (fd >= 0) removedAtAnEnding.emplace(temporary);
  ::pthread_sigmask(SIG_SETMASK, &earlierMask, nullptr);
  if (fd < 0) return reasonFor(createError);
  const auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return reasonFor(error);
  };
  // The permissions of the file replaced, or those a newly created file would
  // have: 0666 less the umask.
  mode_t mode = 0;
  if (struct stat earlier {}; ::stat(path.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode)) {
    mode = earlier.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) return fail(errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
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
