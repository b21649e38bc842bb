#pragma once
// A printer for tests: records what reaches it; can refuse the open, or the byte
// with a given index, with a given error.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "printer/printer_device.h"
#include "runtime/run_time_error.h"

namespace canopex::testing_support {

class FakePrinter : public PrinterDevice {
 public:
  void open() override {
    ++opens;
    if (refuseOpen) raiseRunTimeError(error::DeviceUnavailable);
  }
  void writeByte(std::uint8_t byte) override {
    if (failAtByte && received.size() == *failAtByte) raiseRunTimeError(failWith);
    received.push_back(static_cast<char>(byte));
  }
  void close() override { ++closes; }

  std::string received;
  int opens = 0;
  int closes = 0;
  bool refuseOpen = false;
  std::optional<std::size_t> failAtByte;
  std::uint16_t failWith = 0;
};

}  // namespace canopex::testing_support
