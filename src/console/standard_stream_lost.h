#pragma once
// A redirected standard stream that fails under the run: standard output that
// cannot be written (a full disk, an I/O error, a reader gone) or standard
// input that cannot be read (a directory, an I/O error). The run ends where it
// stands; the stream keeps the reason, for the message after the run.
#include <exception>

namespace canopex::console {

class StandardStreamLost : public std::exception {
 public:
  const char* what() const noexcept override { return "standard stream lost"; }
};

}  // namespace canopex::console
