#pragma once
// The printer as a path of this system: a character device (a parallel or USB
// printer, a terminal), a pipe, or a regular file that the report is appended
// to. It is opened for writing without waiting for a reader, and created
// (as a regular file) only when that is allowed, and never under /dev; bytes
// then go out in the blocks they come in, with the waits of printer_wait.h,
// and a terminal is put into raw output until the close. A block that a
// regular file cannot take whole leaves the file at the end of the last line
// that reached it, so that the next report appended starts a line of its own.
// Before each block to a terminal the screen's queued bytes are waited for,
// so that on the screen's own terminal the two do not overtake each other.
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>

#include "system/printer_wait.h"
#include "system/system_printer.h"

namespace canopex::system {

class PosixPrinterDevice : public SystemPrinter {
 public:
  // `fileAllowed`: a regular file may be the printer, and a missing path
  // becomes one. `drainScreen` (may be empty) returns once the bytes queued
  // for the screen have gone.
  explicit PosixPrinterDevice(std::string path, bool fileAllowed = false,
                              PrinterWaitLimits limits = {}, std::function<void()> drainScreen = {});
  ~PosixPrinterDevice() override;
  PosixPrinterDevice(const PosixPrinterDevice&) = delete;
  PosixPrinterDevice& operator=(const PosixPrinterDevice&) = delete;

  void open() override;
  void write(std::string_view bytes) override;
  void close() override;

 private:
  // Closes the descriptor and raises "Device unavailable".
  [[noreturn]] void abandonOpen();
  // A terminal as printer: raw output while it is open, its settings back at
  // the close.
  bool enterRawOutput();
  void restoreTerminal();
  // After a failed write to a regular file, of which `written` reached it.
  void keepWholeLines(std::string_view written) noexcept;

  std::string path_;
  bool fileAllowed_;
  PrinterWaitLimits limits_;
  std::function<void()> drainScreen_;
  int descriptor_ = -1;
  bool regularFile_ = false;
  bool terminal_ = false;
  bool terminalSettingsSaved_ = false;
  termios savedTerminalSettings_{};
};

}  // namespace canopex::system
