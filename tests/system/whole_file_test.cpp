// A file written whole or not at all: replaced only when complete, and nothing
// left behind by a write that fails.
#include "system/whole_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_directory.h"

namespace canopex {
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

// A signal that ends the process during the write takes the temporary file
// with it: SIGTERM, sent the moment the temporary file appears (inotify), while
// a quarter of a gigabyte is still being written.
TEST(WholeFile, AnEndingDuringTheWriteLeavesNothing) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("gore.pdf");
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, scratch.path().c_str(), IN_CREATE), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    writeWholeFile(path, std::string(std::size_t{256} << 20, 'x'));
    ::_exit(0);  // not reached: the signal ends the process first
  }
  char event[sizeof(inotify_event) + NAME_MAX + 1];
  ASSERT_GT(::read(watch, event, sizeof event), 0);
  ::kill(child, SIGTERM);
  ::close(watch);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the signal: " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(entriesIn(scratch.path()), 0);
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
}  // namespace canopex
