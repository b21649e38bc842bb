#pragma once
// The printer as the system reaches it. Each call either succeeds or raises the
// run-time error that the device's condition maps to (68 when it cannot be
// opened; 24, 25, 27, 57, 68 or 70 when bytes cannot be delivered).
#include <string_view>

namespace canopex::printer {

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual void open() = 0;
  // Hands the bytes to the system. A failure raises its error after exactly
  // the bytes before the failing one were delivered, and none after it.
  virtual void write(std::string_view bytes) = 0;
  // The report is complete: a device that has an outcome of its own (a spooler
  // command) is asked for it here and raises its error when it failed.
  virtual void finish() {}
  // Nothing is sent; a terminal used as printer gets its settings back.
  virtual void close() = 0;
};

}  // namespace canopex::printer
