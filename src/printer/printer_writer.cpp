#include "printer/printer_writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/run_time_error.h"

namespace canopex::printer {

namespace {
constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t firstPrintable = 32;
constexpr std::size_t longestFittingText = 255;
// A line that reaches this many printable characters is ended after them.
constexpr std::uint8_t printerWidth = 80;

// No byte below 32, a word at a time: a word has a byte below 32 exactly
// when subtracting 32 from each byte borrows into a byte whose top bit was
// clear. The last word may overlap the one before it.
template <typename Word>
Word bytesBelowSpace(const char* at) {
  constexpr Word ones = static_cast<Word>(0x0101010101010101);
  Word word;
  std::memcpy(&word, at, sizeof word);
  return static_cast<Word>((word - firstPrintable * ones) & ~word & (0x80 * ones));
}

bool allPrintable(std::string_view bytes) {
  const std::size_t size = bytes.size();
  if (size >= 8) {
    std::uint64_t below = bytesBelowSpace<std::uint64_t>(bytes.data() + size - 8);
    for (std::size_t i = 0; i + 8 < size; i += 8) below |= bytesBelowSpace<std::uint64_t>(bytes.data() + i);
    return below == 0;
  }
  if (size >= 4) {
    return (bytesBelowSpace<std::uint32_t>(bytes.data()) | bytesBelowSpace<std::uint32_t>(bytes.data() + size - 4)) == 0;
  }
  for (const char byte : bytes) {
    if (static_cast<std::uint8_t>(byte) < firstPrintable) return false;
  }
  return true;
}

// Sets a flag for the lifetime of the guard, and clears it however the scope is
// left, so an error raised inside a line end does not leave it set.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};
}  // namespace

PrinterWriter::PrinterWriter(PrinterDevice& device) : device_(device) {}

void PrinterWriter::writeByte(std::uint8_t byte) {
  // The device is opened by the first byte; a failed open leaves it closed so
  // that a later byte tries again.
  if (!opened_) {
    device_.open();
    opened_ = true;
  }

  if (byte >= firstPrintable) {
    printerColumn_ = static_cast<std::uint8_t>(printerColumn_ + 1);
  } else if (byte == carriageReturn) {
    printerColumn_ = 0;
  } else if (byte == backspace && printerColumn_ != 0) {
    printerColumn_ = static_cast<std::uint8_t>(printerColumn_ - 1);
  }

  // The LF of a line end follows a CR that has already brought its own LF.
  const bool dropped = byte == lineFeed && lineEndInProgress_ && lastWasCarriageReturn_;
  if (!dropped) send(byte);
  lastWasCarriageReturn_ = false;
  if (byte == carriageReturn) {
    send(lineFeed);
    lastWasCarriageReturn_ = true;
  }

  // A line that reaches the width is ended after its last character.
  if (byte >= firstPrintable && printerColumn_ >= printerWidth) {
    writeByte(carriageReturn);
  }
}

void PrinterWriter::writeBytes(std::string_view bytes) {
  // The usual text: printable, short of the width, and room for it in the block.
  if (opened_ && printerColumn_ + bytes.size() < printerWidth && pendingSize_ + bytes.size() <= blockLimit &&
      allPrintable(bytes)) {
    std::memcpy(pending_.data() + pendingSize_, bytes.data(), bytes.size());
    pendingSize_ += bytes.size();
    printerColumn_ = static_cast<std::uint8_t>(printerColumn_ + bytes.size());
    lastWasCarriageReturn_ = false;
    return;
  }
  while (!bytes.empty()) {
    // Printable bytes that stay short of the width take the short way, as
    // many at once as there are; the rest byte by byte.
    const std::size_t room = opened_ && printerColumn_ + 1 < printerWidth ? printerWidth - 1 - printerColumn_ : 0;
    const std::size_t most = std::min(room, bytes.size());
    std::size_t printable = 0;
    while (printable < most && static_cast<std::uint8_t>(bytes[printable]) >= firstPrintable) ++printable;
    if (printable == 0) {
      writeByte(static_cast<std::uint8_t>(bytes.front()));
      bytes.remove_prefix(1);
      continue;
    }
    sendPrintable(bytes.substr(0, printable));
    bytes.remove_prefix(printable);
  }
}

void PrinterWriter::endLine() {
  const FlagGuard inProgress(lineEndInProgress_);
  writeByte(carriageReturn);
  writeByte(lineFeed);
}

bool PrinterWriter::lineEndNeededBefore(std::size_t length) const {
  if (printerColumn_ == 0) return false;
  if (length > longestFittingText || printerColumn_ >= printerWidth) return true;
  return length > static_cast<std::size_t>(printerWidth - printerColumn_);
}

void PrinterWriter::send(std::uint8_t byte) {
  // A full block goes out as its whole lines; a line longer than a block
  // (never one of the report's) goes out as it stands.
  if (pendingSize_ == blockLimit) deliver(pendingWholeLines_ > 0 ? pendingWholeLines_ : blockLimit);
  pending_[pendingSize_++] = static_cast<char>(byte);
  if (byte == lineFeed) pendingWholeLines_ = pendingSize_;
}

void PrinterWriter::sendPrintable(std::string_view bytes) {
  // As send for each byte: the column counts a byte before it goes, so a
  // block that fails on its way leaves the column where it would.
  const auto column = printerColumn_;
  lastWasCarriageReturn_ = false;
  for (std::size_t sent = 0; sent < bytes.size();) {
    if (pendingSize_ == blockLimit) {
      printerColumn_ = static_cast<std::uint8_t>(column + sent + 1);
      deliver(pendingWholeLines_ > 0 ? pendingWholeLines_ : blockLimit);
    }
    const std::size_t piece = std::min(bytes.size() - sent, blockLimit - pendingSize_);
    std::memcpy(pending_.data() + pendingSize_, bytes.data() + sent, piece);
    pendingSize_ += piece;
    sent += piece;
  }
  printerColumn_ = static_cast<std::uint8_t>(column + bytes.size());
}

void PrinterWriter::deliver(std::size_t length) {
  try {
    device_.write(std::string_view(pending_.data(), length));
  } catch (...) {
    // Nothing after the failing byte may reach the printer.
    pendingSize_ = 0;
    pendingWholeLines_ = 0;
    throw;
  }
  std::memmove(pending_.data(), pending_.data() + length, pendingSize_ - length);
  pendingSize_ -= length;
  pendingWholeLines_ = pendingWholeLines_ > length ? pendingWholeLines_ - length : 0;
}

void PrinterWriter::flush() {
  if (pendingSize_ > 0) deliver(pendingSize_);
}

void PrinterWriter::flushAfterError() noexcept {
  try {
    flush();
  } catch (const runtime::RunTimeError&) {
    // The printer failed too; the error already on its way is the one reported.
  }
}

void PrinterWriter::finish() {
  if (!opened_) return;
  flush();
  device_.finish();
}

void PrinterWriter::close() {
  if (!opened_) return;
  flushAfterError();
  opened_ = false;
  device_.close();
}

bool PrinterWriter::opened() const { return opened_; }

std::uint8_t PrinterWriter::printerColumn() const { return printerColumn_; }

}  // namespace canopex::printer
