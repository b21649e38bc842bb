#pragma once
// Standard output that is not the console: bytes collected and written out in
// large pieces at flush (and when much has piled up). A write that fails (a
// full disk, an I/O error, a reader that went away) throws StandardStreamLost
// once, to end the run; what comes after it is dropped, and failure() keeps
// the reason.
#include <string>
#include <string_view>

#include "console/print/byte_sink.h"

namespace canopex::system {

class FdByteSink : public console::ByteSink {
 public:
  // A reader that is gone must give an error, not end the process: the
  // program ignores SIGPIPE (main does).
  explicit FdByteSink(int fd = 1);
  ~FdByteSink() override;
  FdByteSink(const FdByteSink&) = delete;
  FdByteSink& operator=(const FdByteSink&) = delete;

  void write(std::string_view bytes) override;
  void flush() override;
  // The errno of the write that failed; 0 while none has.
  int failure() const { return failure_; }

 private:
  int fd_;
  std::string pending_;
  int failure_ = 0;
};

}  // namespace canopex::system
