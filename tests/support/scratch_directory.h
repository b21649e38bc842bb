#pragma once
// layer: runtime
// A fresh directory for one test's files, under the system's temporary
// directory ($TMPDIR or /tmp), removed with everything in it when the object
// goes. A directory that cannot be made throws, which fails the test: there is
// no shared fallback that the removal could then take with it.
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace canopex::testing_support {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& prefix = "canopex-test") {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error || !base.is_absolute()) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a scratch directory " + pattern + ": " +
                               std::strerror(errno));
    }
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The absolute path of the directory, and of a file in it.
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace canopex::testing_support
