#pragma once
// Writing a file whole or not at all: the bytes go to a new file in the same
// folder, which replaces the named file only once it is complete and on disk.
// An earlier file of that name is never left half overwritten, and a failed
// write leaves nothing behind; where the folder's file system has unnamed
// files (O_TMPFILE), the new file has no name until it is complete, so that
// not even SIGKILL leaves one. A symbolic link is followed: the file it names
// is replaced and the link stays. Only a regular file is replaced (a named
// pipe, a socket, a device or a folder is refused), and only one that its
// writer may write, as a shell's redirection would; the new file keeps the
// owner, group and permissions of the one it replaces where the writer may
// give them (0666 less the umask when there is none). A hard link to the
// earlier file keeps the earlier bytes: the name gets a new file.
#include <optional>
#include <string>
#include <string_view>

namespace canopex::system {

// Empty when written; otherwise the system's reason ("No such file or directory").
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace canopex::system
