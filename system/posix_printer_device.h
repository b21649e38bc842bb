#pragma once
// The printer as a path of this system: a character device (a parallel or USB
// printer, a terminal) or a pipe (a spooler). It is opened for writing without
// creating anything and without waiting for a reader; bytes then go out one
// write at a time, and a terminal is put into raw output until the close.
#include <termios.h>

#include <cstdint>
#include <string>

#include "printer/printer_device.h"

namespace canopex {

// The run-time error for an errno reported while a byte is being delivered.
std::uint16_t deliveryErrorFor(int errorNumber);

class PosixPrinterDevice : public PrinterDevice {
 public:
  explicit PosixPrinterDevice(std::string path);
  ~PosixPrinterDevice() override;
  PosixPrinterDevice(const PosixPrinterDevice&) = delete;
  PosixPrinterDevice& operator=(const PosixPrinterDevice&) = delete;

  void open() override;
  void writeByte(std::uint8_t byte) override;
  void close() override;

 private:
  // Closes the descriptor and raises "Device unavailable".
  [[noreturn]] void abandonOpen();

  std::string path_;
  int descriptor_ = -1;
  bool terminalSettingsSaved_ = false;
  termios savedTerminalSettings_{};
};

}  // namespace canopex
