#pragma once
// Redirected standard output: bytes as they are, buffered until flush.
#include <cstdint>
#include <string_view>

namespace canopex::console {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void flush() = 0;
};

}  // namespace canopex::console
