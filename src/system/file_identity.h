#pragma once
// Which file a path names: the end of its chain of symbolic links, and whether
// two paths name one file (the same file, or the same name in the same folder
// once links and ".." are resolved, for files not there yet).
#include <string>

namespace canopex::system {

// The path a chain of symbolic links ends at (the path itself when it is no
// link); a link's relative target is taken from the link's folder. A chain
// longer than the system follows is left where it stops, for a write to fail.
std::string followedLinks(std::string path);

// The folder part of a path: "." for a bare name.
std::string folderOf(const std::string& path);

bool namesOneFile(const std::string& one, const std::string& other);

}  // namespace canopex::system
