#pragma once
// A print statement's text written to the printer device: opens the device at the first byte,
// keeps the printer's column, sends LF after every CR, ends a line that reaches
// 80 printable characters, and closes the device at the end without sending
// anything. Bytes are gathered and handed to the device in blocks of whole
// lines of at most blockLimit bytes, the size a pipe takes in one piece, so
// that the lines of two writers into one pipe never mix.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/print/text_writer.h"
#include "printer/printer_device.h"

namespace canopex::printer {

class PrinterWriter : public console::TextWriter {
 public:
  static constexpr std::size_t blockLimit = 4096;

  explicit PrinterWriter(PrinterDevice& device);
  void writeByte(std::uint8_t byte) override;
  // As writeByte for each byte; printable bytes that stay short of the width
  // take the short way.
  void writeBytes(std::string_view bytes) override;
  void endLine() override;
  bool lineEndNeededBefore(std::size_t length) const override;

  // Hands every gathered byte to the device; a failure raises its error and
  // drops what was not delivered.
  void flush();
  // As flush, for a run-time error raised elsewhere: what the device takes is
  // delivered, and its own failure gives way to the error being raised.
  void flushAfterError() noexcept;
  // The report is complete: flush, then the device's own outcome.
  void finish();
  // Flushes what it can, then closes an open device.
  void close();

  bool opened() const;
  std::uint8_t printerColumn() const;

 private:
  void send(std::uint8_t byte);
  // Printable bytes that keep the line short of the width.
  void sendPrintable(std::string_view bytes);
  void deliver(std::size_t length);

  PrinterDevice& device_;
  bool opened_ = false;
  std::uint8_t printerColumn_ = 0;
  bool lastWasCarriageReturn_ = false;
  bool lineEndInProgress_ = false;
  std::array<char, blockLimit> pending_;
  std::size_t pendingSize_ = 0;
  std::size_t pendingWholeLines_ = 0;  // bytes of pending_ up to its last LF
};

}  // namespace canopex::printer
