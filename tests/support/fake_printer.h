#pragma once
// layer: printer
// A printer for tests: records what reaches it and in how many writes; can
// refuse the open, the byte with a given index, or the finish, with a given
// error.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printer/printer_device.h"
#include "runtime/run_time_error.h"

namespace canopex::testing_support {

class FakePrinter : public printer::PrinterDevice {
 public:
  void open() override {
    ++opens;
    if (refuseOpen) runtime::raiseRunTimeError(runtime::error::DeviceUnavailable);
  }
  void write(std::string_view bytes) override {
    blocks.emplace_back(bytes);
    for (const char byte : bytes) {
      if (failAtByte && received.size() == *failAtByte) runtime::raiseRunTimeError(failWith);
      received.push_back(byte);
    }
  }
  void finish() override {
    ++finishes;
    if (failFinishWith) runtime::raiseRunTimeError(*failFinishWith);
  }
  void close() override { ++closes; }

  std::string received;
  int opens = 0;
  std::vector<std::string> blocks;  // each write as it was handed over
  int finishes = 0;
  int closes = 0;
  bool refuseOpen = false;
  std::optional<std::size_t> failAtByte;
  std::uint16_t failWith = 0;
  std::optional<std::uint16_t> failFinishWith;
};

}  // namespace canopex::testing_support
