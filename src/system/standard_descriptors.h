#pragma once
// Descriptors 0, 1 and 2 made sure of before anything else opens a file: a
// closed one is opened on /dev/null (so it counts as redirected), and no pipe,
// terminal or printer of the program can take its number.
namespace canopex::system {

// False when /dev/null itself cannot be opened.
bool openClosedStandardDescriptors() noexcept;

}  // namespace canopex::system
