#pragma once
// Keys from standard input that is not the console: each byte is one key with
// scan code 0. A redirected stream always counts as having a key waiting; the
// read itself waits for the bytes, and the end of the stream is EndOfInput. A
// read that fails otherwise throws StandardStreamLost; failure() keeps why.
#include <cstddef>
#include <string>

#include "console/keys/key_source.h"

namespace canopex::system {

class RedirectedKeySource : public console::KeySource {
 public:
  explicit RedirectedKeySource(int fd = 0);

  bool keyWaiting() override;
  void awaitKey() override;
  console::KeyEvent nextKey() override;
  // Bytes of a file or pipe are not type-ahead: nothing is dropped.
  void discardTypeAhead() override;
  // The errno of the read that failed; 0 while none has.
  int failure() const { return failure_; }

 private:
  // Reads more bytes when none are buffered; false at the end of the stream.
  bool fill();

  int fd_;
  std::string buffer_;
  std::size_t next_ = 0;
  bool ended_ = false;
  int failure_ = 0;
};

}  // namespace canopex::system
