#pragma once
// Writing a file whole or not at all: the bytes go to a new file in the same
// folder, which replaces the named file only once it is complete and on disk.
// An earlier file of that name is never left half overwritten, and a failed
// write leaves nothing behind. A symbolic link is followed: the file it names
// is replaced and the link stays. The new file keeps the permissions of the
// one it replaces (0666 less the umask when there is none). A hard link to
// the earlier file keeps the earlier bytes: the name gets a new file.
#include <optional>
#include <string>
#include <string_view>

namespace canopex {

// Empty when written; otherwise the system's reason ("No such file or directory").
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace canopex
