#include "system/whole_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system/file_identity.h"
#include "system/signals/signals.h"

namespace canopex::system {

namespace {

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

// Why a path that is there, and is no regular file, is not written.
std::string notARegularFile(mode_t mode) {
  if (S_ISDIR(mode)) return reasonFor(EISDIR);
  if (S_ISFIFO(mode)) return "Is a named pipe";
  if (S_ISSOCK(mode)) return "Is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device";
  return "Is not a regular file";
}

// Whether the writer may write the existing file, as a shell's redirection
// would open it: 0 when it may, else the reason's error number.
int writable(const std::string& path) {
#ifdef __EMSCRIPTEN__
  // node's files know their permissions only when opened.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
#else
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
#endif
}

// The earlier file's owner, group and permissions given to the new one; an
// owner or group that the writer may not give stays its own.
int takeOver(int fd, const struct stat* earlier, mode_t mode) {
  if (earlier != nullptr) {
    struct stat made {};
    if (::fstat(fd, &made) == 0 &&
        (made.st_uid != earlier->st_uid || made.st_gid != earlier->st_gid) &&
        ::fchown(fd, earlier->st_uid, earlier->st_gid) != 0) {
      [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), earlier->st_gid);
    }
  }
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

int writeAll(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Creates a file of a new name in the folder, registered for removal at every
// ending from the moment it exists: by `create` (mkostemp, or a link of an
// unnamed file) on the pattern ending in XXXXXX. -1 with errno when it fails.
template <typename Create>
int named(std::string& pattern, std::optional<PendingFile>& removal, Create create) {
  // No signal may end the process between the file's creation and its
  // registration for removal: they are held back until both are done.
  sigset_t every{}, earlierMask{};
  ::sigfillset(&every);
  ::pthread_sigmask(SIG_BLOCK, &every, &earlierMask);
  const int result = create(pattern);
  const int error = errno;
  if (result >= 0) removal.emplace(pattern);
  ::pthread_sigmask(SIG_SETMASK, &earlierMask, nullptr);
  errno = error;
  return result;
}

#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
// Gives the unnamed file a name: a link from its descriptor.
int linkUnnamed(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != ENOENT) return errno;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// The bytes in a file without a name until it is complete, so that no ending,
// SIGKILL included, leaves a file behind; linked to the path when there was
// none, else linked to a new name that replaces the path. Empty when the
// folder has no unnamed files (the caller then writes a named one); otherwise
// the error number, 0 when written.
std::optional<int> writeUnnamed(const std::string& path, const std::string& folder,
                                const struct stat* earlier, mode_t mode, std::string_view bytes) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) return std::nullopt;
  int error = takeOver(fd, earlier, mode);
  if (error == 0) error = writeAll(fd, bytes);
  if (error == 0 && earlier == nullptr) {
    error = linkUnnamed(fd, path);
    if (error == EEXIST) error = -1;  // made meanwhile: replaced as an earlier file
  }
  if (error == -1 || (error == 0 && earlier != nullptr)) {
    std::string temporary = folder + "/.canopex-XXXXXX";
    std::optional<PendingFile> removal;
    const int linked = named(temporary, removal, [fd](std::string& pattern) {
      for (int tries = 0; tries < 100; ++tries) {
        std::string name = pattern;
        static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u ^
                        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&name)) ^
                        static_cast<unsigned>(tries * 40503);
        for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
          seed = seed * 1103515245u + 12345u;
          name[i] = letters[(seed >> 16) % 36];
        }
        const int result = linkUnnamed(fd, name);
        if (result == 0) {
          pattern = name;
          return 0;
        }
        if (result != EEXIST) {
          errno = result;
          return -1;
        }
      }
      errno = EEXIST;
      return -1;
    });
    if (linked != 0) {
      error = errno;
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
      error = errno;
      ::unlink(temporary.c_str());
    } else {
      error = 0;
    }
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}
#endif

// The bytes in a named temporary file in the folder, renamed over the path
// when complete; removed at every ending that a handler sees.
int writeNamed(const std::string& path, const std::string& folder, const struct stat* earlier,
               mode_t mode, std::string_view bytes) {
  std::string temporary = folder + "/.canopex-XXXXXX";
  std::optional<PendingFile> removal;
  const int fd = named(temporary, removal,
                       [](std::string& pattern) { return ::mkostemp(pattern.data(), O_CLOEXEC); });
  if (fd < 0) return errno;
  int error = takeOver(fd, earlier, mode);
  if (error == 0) error = writeAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& named, std::string_view bytes) {
  const std::string path = followedLinks(named);
  const std::string folder = folderOf(path);
  // Only a regular file is replaced, and only one its writer may write; the
  // new file gets its owner, group and permissions. Without one, the
  // permissions a newly created file would have: 0666 less the umask.
  struct stat earlier {};
  const bool replacing = ::stat(path.c_str(), &earlier) == 0;
  mode_t mode = 0;
  if (replacing) {
    if (!S_ISREG(earlier.st_mode)) return notARegularFile(earlier.st_mode);
    if (const int error = writable(path)) return reasonFor(error);
    mode = earlier.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  const struct stat* owner = replacing ? &earlier : nullptr;
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
  if (const auto unnamed = writeUnnamed(path, folder, owner, mode, bytes)) {
    if (*unnamed == 0) return std::nullopt;
    return reasonFor(*unnamed);
  }
#endif
  if (const int error = writeNamed(path, folder, owner, mode, bytes)) return reasonFor(error);
  return std::nullopt;
}

}  // namespace canopex::system
