#pragma once
// The printer as the system reaches it. Each call either succeeds or raises the
// run-time error that the device's condition maps to (68 when it cannot be
// opened; 24, 25, 27, 57, 68 or 70 when a byte cannot be delivered).
#include <cstdint>

namespace canopex {

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual void open() = 0;
  // One byte, handed to the system by itself (no buffering).
  virtual void writeByte(std::uint8_t byte) = 0;
  // Nothing is sent; a terminal used as printer gets its settings back.
  virtual void close() = 0;
};

}  // namespace canopex
