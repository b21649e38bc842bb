#pragma once
// What a spooler command says on its standard output and standard error: read
// from a pipe as it comes, while the run waits for the command, and kept in
// memory, never in a file: the first and the last 32 KiB, with one line for
// the bytes left out between them. Taking bytes in and writing the words out
// are async-signal-safe, so that an ending signal can still show them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace canopex::system {

class SpoolerWords {
 public:
  static constexpr std::size_t keptHalf = 32 * 1024;

  SpoolerWords() = default;
  ~SpoolerWords();
  SpoolerWords(const SpoolerWords&) = delete;
  SpoolerWords& operator=(const SpoolerWords&) = delete;

  // A new pipe for the command to write into; false, with errno set, when
  // none can be made.
  bool openPipe();
  // The end the command writes into (-1 without a pipe), and the end read
  // here (non-blocking; -1 too once every writer has closed it).
  int commandEnd() const { return commandEnd_; }
  int readEnd() const { return readEnd_; }
  // Once the command has its copy.
  void closeCommandEnd() noexcept;

  // Takes in what the pipe holds now, without waiting.
  void drain() noexcept;
  // The words kept: all of them, or the first and last part and the line
  // between them.
  std::string text() const;
  // The same, written to a descriptor.
  void writeTo(int descriptor) const noexcept;

 private:
  void keep(const char* bytes, std::size_t count) noexcept;
  // The line that stands for the bytes left out, into `line`; its length.
  std::size_t leftOutLine(char (&line)[96]) const noexcept;

  int commandEnd_ = -1;
  int readEnd_ = -1;
  char head_[keptHalf] = {};
  std::size_t headSize_ = 0;
  char tail_[keptHalf] = {};  // a ring, oldest byte at tailStart_ once full
  std::size_t tailSize_ = 0;
  std::size_t tailStart_ = 0;
  std::uint64_t leftOut_ = 0;
};

}  // namespace canopex::system
