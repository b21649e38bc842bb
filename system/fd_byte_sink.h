#pragma once
// Standard output that is not the console: bytes collected and written out in
// large pieces at flush (and when much has piled up). A reader that went away
// or a failing write never ends the run; the bytes are dropped.
#include <string>
#include <string_view>

#include "console/print/byte_sink.h"

namespace canopex {

class FdByteSink : public ByteSink {
 public:
  // A reader that is gone must give an error, not end the process: the
  // program ignores SIGPIPE (main does).
  explicit FdByteSink(int fd = 1);
  ~FdByteSink() override;
  FdByteSink(const FdByteSink&) = delete;
  FdByteSink& operator=(const FdByteSink&) = delete;

  void write(std::string_view bytes) override;
  void flush() override;

 private:
  int fd_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace canopex
