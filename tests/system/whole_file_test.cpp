// A file written whole or not at all: replaced only when complete, and nothing
// left behind by a write that fails.
#include "system/whole_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_directory.h"

namespace canopex::system {
namespace {

using testing_support::ScratchDirectory;

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int entriesIn(const std::string& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(WholeFile, WritesANewFileAndReplacesAnOldOne) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("gore.svg");
  EXPECT_EQ(writeWholeFile(path, "first"), std::nullopt);
  EXPECT_EQ(contentsOf(path), "first");
  EXPECT_EQ(writeWholeFile(path, "second, longer"), std::nullopt);
  EXPECT_EQ(contentsOf(path), "second, longer");
  EXPECT_EQ(entriesIn(scratch.path()), 1);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

// Replacing keeps the permissions of the file replaced, follows a symbolic
// link (relative or absolute, through a chain) to the file it names, and gives
// a hard link's other name the earlier bytes.
TEST(WholeFile, KeepsPermissionsAndFollowsLinks) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("gore.svg");
  ASSERT_EQ(writeWholeFile(path, "first"), std::nullopt);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(writeWholeFile(path, "second"), std::nullopt);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);

  std::filesystem::create_directory(scratch.file("links"));
  std::filesystem::create_symlink("../gore.svg", scratch.file("links/relative.svg"));
  std::filesystem::create_symlink(scratch.file("links/relative.svg"), scratch.file("chain.svg"));
  ASSERT_EQ(writeWholeFile(scratch.file("chain.svg"), "through the links"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(scratch.file("chain.svg")));
  EXPECT_TRUE(std::filesystem::is_symlink(scratch.file("links/relative.svg")));
  EXPECT_EQ(contentsOf(path), "through the links");
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  // A link to a file not yet there makes it.
  std::filesystem::create_symlink("new.svg", scratch.file("dangling.svg"));
  ASSERT_EQ(writeWholeFile(scratch.file("dangling.svg"), "made"), std::nullopt);
  EXPECT_EQ(contentsOf(scratch.file("new.svg")), "made");
  EXPECT_TRUE(std::filesystem::is_symlink(scratch.file("dangling.svg")));

  std::filesystem::create_hard_link(path, scratch.file("hard.svg"));
  ASSERT_EQ(writeWholeFile(path, "split"), std::nullopt);
  EXPECT_EQ(contentsOf(path), "split");
  EXPECT_EQ(contentsOf(scratch.file("hard.svg")), "through the links");
  EXPECT_EQ(entriesIn(scratch.path()), 6);  // nothing temporary left
}

// Waits until the child has a file open in the folder: the template being
// written, named or not.
bool waitForAFileOpenIn(pid_t child, const std::string& folder) {
  const std::string fds = "/proc/" + std::to_string(child) + "/fd";
  for (int tries = 0; tries < 20000; ++tries) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
      std::error_code unreadable;
      const std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
      if (!unreadable && target.starts_with(folder + "/")) return true;
    }
    ::usleep(500);
  }
  return false;
}

// A signal that ends the process during the write leaves nothing behind, not
// even SIGKILL, while a quarter of a gigabyte is still being written, to a new
// name and over an earlier file.
TEST(WholeFile, AnEndingDuringTheWriteLeavesNothing) {
  for (const int signal : {SIGTERM, SIGKILL}) {
    for (const bool replacing : {false, true}) {
      ScratchDirectory scratch;
      const std::string path = scratch.file("gore.pdf");
      if (replacing) {
        ASSERT_EQ(writeWholeFile(path, "the earlier template"), std::nullopt);
      }
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        writeWholeFile(path, std::string(std::size_t{256} << 20, 'x'));
        ::_exit(0);  // not reached: the signal ends the process first
      }
      ASSERT_TRUE(waitForAFileOpenIn(child, scratch.path()));
      ::kill(child, signal);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the signal: " << status;
      EXPECT_EQ(WTERMSIG(status), signal);
      EXPECT_EQ(entriesIn(scratch.path()), replacing ? 1 : 0) << strsignal(signal);
      if (replacing) {
        EXPECT_EQ(contentsOf(path), "the earlier template");
      }
    }
  }
}

// Only a regular file is written or replaced: a named pipe, a socket, a
// device (here through a link), a folder are refused and left as they are.
TEST(WholeFile, RefusesWhatIsNoRegularFile) {
  ScratchDirectory scratch;
  ASSERT_EQ(::mkfifo(scratch.file("pipe.svg").c_str(), 0644), 0);
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = scratch.file("socket.svg");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // A device of the scratch folder's own where the test may make one (root),
  // so that a writer that replaced it would replace nothing of the system's;
  // otherwise /dev/null, which the test cannot replace.
  if (::geteuid() == 0) {
    ASSERT_EQ(::mknod(scratch.file("device").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    std::filesystem::create_symlink("device", scratch.file("null.svg"));
  } else {
    std::filesystem::create_symlink("/dev/null", scratch.file("null.svg"));
  }
  std::filesystem::create_directory(scratch.file("folder.svg"));
  const struct {
    const char* name;
    const char* reason;
    bool (*still)(const std::filesystem::path&);
  } cases[] = {
      {"pipe.svg", "Is a named pipe", [](const auto& p) { return std::filesystem::is_fifo(p); }},
      {"socket.svg", "Is a socket", [](const auto& p) { return std::filesystem::is_socket(p); }},
      {"null.svg", "Is a device",
       [](const auto& p) { return std::filesystem::is_character_file(p); }},
      {"folder.svg", "Is a directory",
       [](const auto& p) { return std::filesystem::is_directory(p); }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(writeWholeFile(scratch.file(c.name), "x"), c.reason) << c.name;
    EXPECT_TRUE(c.still(scratch.file(c.name))) << c.name;
  }
  ::close(listening);
  EXPECT_TRUE(std::filesystem::is_symlink(scratch.file("null.svg")));
  EXPECT_EQ(entriesIn(scratch.path()), ::geteuid() == 0 ? 5 : 4);
  EXPECT_EQ(entriesIn(scratch.file("folder.svg")), 0);
}

// A file that its writer may not write is refused as a shell's redirection
// would refuse it, whatever the folder allows: one's own read-only file and
// another user's. Run as root, the test writes as the user nobody.
TEST(WholeFile, RefusesAFileThatCannotBeWritten) {
  ScratchDirectory scratch;
  ASSERT_EQ(::chmod(scratch.path().c_str(), 0777), 0);
  const uid_t writer = ::geteuid() == 0 ? 65534 : ::geteuid();
  const uid_t other = writer + 1;
  const std::string own = scratch.file("own.svg"), others = scratch.file("others.svg");
  ASSERT_EQ(writeWholeFile(own, "read only"), std::nullopt);
  ASSERT_EQ(writeWholeFile(others, "someone else's"), std::nullopt);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(own.c_str(), writer, writer), 0);
    ASSERT_EQ(::chown(others.c_str(), other, other), 0);
  }
  ASSERT_EQ(::chmod(own.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(others.c_str(), 0644), 0);
  if (!root) {
    EXPECT_EQ(writeWholeFile(own, "x"), "Permission denied");
    EXPECT_EQ(contentsOf(own), "read only");
    GTEST_SKIP() << "another user's file needs root to make";
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(writer) != 0 || ::setuid(writer) != 0) ::_exit(3);
    const bool refused = writeWholeFile(own, "x") == "Permission denied" &&
                         writeWholeFile(others, "x") == "Permission denied";
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(contentsOf(own), "read only");
  EXPECT_EQ(contentsOf(others), "someone else's");
  EXPECT_EQ(entriesIn(scratch.path()), 2);
}

// Root replacing another user's file gives the new file that user and group,
// and the mode, so that the owner can still read it.
TEST(WholeFile, RootKeepsTheOwnerOfTheFileReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  ScratchDirectory scratch;
  const std::string path = scratch.file("gore.svg");
  ASSERT_EQ(writeWholeFile(path, "theirs"), std::nullopt);
  ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(writeWholeFile(path, "replaced"), std::nullopt);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 12345u);
  EXPECT_EQ(status.st_gid, 23456u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(contentsOf(path), "replaced");
}

TEST(WholeFile, GivesTheSystemsReasonAndLeavesNothing) {
  ScratchDirectory scratch;
  EXPECT_EQ(writeWholeFile(scratch.file("missing/gore.svg"), "x"), "No such file or directory");
  ASSERT_EQ(writeWholeFile(scratch.file("plain"), "x"), std::nullopt);
  EXPECT_EQ(writeWholeFile(scratch.file("plain/gore.svg"), "x"), "Not a directory");
  std::filesystem::create_directory(scratch.file("folder"));
  EXPECT_EQ(writeWholeFile(scratch.file("folder"), "x"), "Is a directory");
  EXPECT_EQ(entriesIn(scratch.path()), 2);  // plain and folder, nothing else
  EXPECT_EQ(entriesIn(scratch.file("folder")), 0);
}

// A disk that fills up part way, made by a file size limit: the earlier file
// stays as it was and no partial file is left.
TEST(WholeFile, KeepsTheEarlierFileWhenTheDiskFills) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("gore.pdf");
  ASSERT_EQ(writeWholeFile(path, "the earlier template"), std::nullopt);

  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  rlimit limit{}, saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  limit = saved;
  limit.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const auto reason = writeWholeFile(path, std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(contentsOf(path), "the earlier template");
  EXPECT_EQ(entriesIn(scratch.path()), 1);
}

}  // namespace
}  // namespace canopex::system
