#include "printer/printer_channel.h"

namespace canopex {

namespace {
constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t firstPrintable = 32;
constexpr std::uint8_t unlimitedWidth = 255;
constexpr std::size_t longestFittingText = 255;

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

PrinterChannel::PrinterChannel(PrinterDevice& device) : device_(device) {}

void PrinterChannel::writeByte(std::uint8_t byte) {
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
  if (!dropped) device_.writeByte(byte);
  lastWasCarriageReturn_ = false;
  if (byte == carriageReturn) {
    device_.writeByte(lineFeed);
    lastWasCarriageReturn_ = true;
  }

  // A line that reaches the width is ended after its last character.
  if (byte >= firstPrintable && printerWidth_ != unlimitedWidth && printerColumn_ >= printerWidth_) {
    writeByte(carriageReturn);
  }
}

void PrinterChannel::endLine() {
  const FlagGuard inProgress(lineEndInProgress_);
  writeByte(carriageReturn);
  writeByte(lineFeed);
}

bool PrinterChannel::lineEndNeededBefore(std::size_t length) const {
  if (printerWidth_ == unlimitedWidth || printerColumn_ == 0) return false;
  if (length > longestFittingText || printerColumn_ >= printerWidth_) return true;
  return length > static_cast<std::size_t>(printerWidth_ - printerColumn_);
}

void PrinterChannel::close() {
  if (!opened_) return;
  opened_ = false;
  device_.close();
}

bool PrinterChannel::opened() const { return opened_; }

std::uint8_t PrinterChannel::printerColumn() const { return printerColumn_; }

}  // namespace canopex
