/*
 * Moves a command's output from a non-blocking pipe into two fixed buffers and joins it again on
 * request. drain() hands each block it reads to keep(), which fills the head once and then a ring
 * that overwrites its oldest bytes and counts them. text() and writeTo() give the same sequence,
 * head, line for the gap, ring, so a change to one belongs in the other.
 */
#include "system/spooler_words.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace canopex::system {

namespace {

void writeAll(int descriptor, const char* bytes, std::size_t count) noexcept {
  while (count > 0) {
    const ssize_t written = ::write(descriptor, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

}  // namespace

SpoolerWords::~SpoolerWords() {
  closeCommandEnd();
  if (readEnd_ >= 0) ::close(readEnd_);
}

bool SpoolerWords::openPipe() {
  // A pipe of an earlier command gives what it still holds first.
  drain();
  closeCommandEnd();
  if (readEnd_ >= 0) ::close(readEnd_);
  readEnd_ = -1;
  int ends[2];
  // On failure both ends are already -1, so drain() returns at once.
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  readEnd_ = ends[0];
  commandEnd_ = ends[1];
  return true;
}

void SpoolerWords::closeCommandEnd() noexcept {
  if (commandEnd_ < 0) return;
  ::close(commandEnd_);
  commandEnd_ = -1;
}

void SpoolerWords::drain() noexcept {
  if (readEnd_ < 0) return;
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(readEnd_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count == 0) {
      // Every writer has gone: nothing more can come, and a pipe at its end
      // would wake every wait that watches it.
      ::close(readEnd_);
      readEnd_ = -1;
    }
    // An empty pipe that still has a writer gives -1 with EAGAIN, which ends the loop here without
    // waiting.
    if (count <= 0) return;
    keep(buffer, static_cast<std::size_t>(count));
  }
}

void SpoolerWords::keep(const char* bytes, std::size_t count) noexcept {
  const std::size_t toHead = std::min(count, keptHalf - headSize_);
  std::memcpy(head_ + headSize_, bytes, toHead);
  headSize_ += toHead;
  bytes += toHead;
  count -= toHead;
  // Past the first part, the ring keeps the newest bytes.
  if (count > keptHalf) {
    // This block alone fills the ring, so what the ring held is lost along with the block's own
    // start: with 10 bytes held and 32,778 coming, 20 are counted and the last 32,768 kept.
    leftOut_ += tailSize_ + (count - keptHalf);
    bytes += count - keptHalf;
    count = keptHalf;
    tailSize_ = 0;
    tailStart_ = 0;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (tailSize_ < keptHalf) {
      tail_[(tailStart_ + tailSize_++) % keptHalf] = bytes[i];
    } else {
      // The oldest byte's slot takes the new byte and the start moves on, which keeps the order
      // from tailStart_.
      tail_[tailStart_] = bytes[i];
      tailStart_ = (tailStart_ + 1) % keptHalf;
      ++leftOut_;
    }
  }
}

std::size_t SpoolerWords::leftOutLine(char (&line)[96]) const noexcept {
  // At most 10 + 20 digits + 53 = 83 bytes, which fit the 96 of the line; longer texts must still
  // fit.
  static constexpr char before[] = "\ncanopex: ";
  static constexpr char after[] = " bytes of the printer command's output left out here\n";
  char digits[24];
  std::size_t count = 0;
  // Digits come lowest first, 120 as 0, 2, 1, and are copied backwards below; a count of 0 still
  // gives one digit.
  for (std::uint64_t value = leftOut_; count == 0 || value > 0; value /= 10) {
    digits[count++] = static_cast<char>('0' + value % 10);
  }
  std::size_t length = 0;
  for (const char c : std::string_view(before)) line[length++] = c;
  while (count > 0) line[length++] = digits[--count];
  for (const char c : std::string_view(after)) line[length++] = c;
  return length;
}

std::string SpoolerWords::text() const {
  std::string words(head_, headSize_);
  if (leftOut_ > 0) {
    char line[96];
    words.append(line, leftOutLine(line));
  }
  // The run up to the array's end, then the wrapped rest: a full ring starting at 5 gives 32,763
  // bytes, then 5.
  const std::size_t firstRun = std::min(tailSize_, keptHalf - tailStart_);
  words.append(tail_ + tailStart_, firstRun);
  words.append(tail_, tailSize_ - firstRun);
  return words;
}

void SpoolerWords::writeTo(int descriptor) const noexcept {
  writeAll(descriptor, head_, headSize_);
  if (leftOut_ > 0) {
    char line[96];
    writeAll(descriptor, line, leftOutLine(line));
  }
  const std::size_t firstRun = std::min(tailSize_, keptHalf - tailStart_);
  writeAll(descriptor, tail_ + tailStart_, firstRun);
  writeAll(descriptor, tail_, tailSize_ - firstRun);
}

}  // namespace canopex::system
