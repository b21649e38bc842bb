#pragma once
// The printer side of a print statement: opens the device at the first byte,
// keeps the printer's column, sends LF after every CR, ends a line that reaches
// 80 printable characters, and closes the device at the end without sending
// anything.
#include <cstddef>
#include <cstdint>

#include "printer/printer_device.h"
#include "console/text_channel.h"

namespace canopex {

class PrinterChannel : public TextChannel {
 public:
  explicit PrinterChannel(PrinterDevice& device);
  void writeByte(std::uint8_t byte) override;
  void endLine() override;
  bool lineEndNeededBefore(std::size_t length) const override;
  void close();

  bool opened() const;
  std::uint8_t printerColumn() const;

 private:
  PrinterDevice& device_;
  bool opened_ = false;
  std::uint8_t printerWidth_ = 80;
  std::uint8_t printerColumn_ = 0;
  bool lastWasCarriageReturn_ = false;
  bool lineEndInProgress_ = false;
};

}  // namespace canopex
