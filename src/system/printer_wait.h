#pragma once
// Writing to a printer that may keep the run waiting. The descriptor is
// non-blocking; while the printer takes no byte the write waits in poll(2),
// for at most the time-out since the last byte it took, and the break key ends
// the wait at once. Either way the error is 24, "Device timeout", at the first
// byte not taken.
//
// The error's way from here: the printer writer (printer/printer_writer.cpp)
// drops what it held and passes it on; the run (program/program.cpp) catches
// it and offers it to the error trap, which line 292 armed
// (program/printer_stage.cpp); the trap sends the run to line 800
// (program/error_handler.cpp): the message, a key, then the same report on the
// screen.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "system/break_watch.h"

namespace canopex::system {

struct PrinterWaitLimits {
  // How long the printer may take no byte; zero for no limit.
  std::chrono::milliseconds timeout{std::chrono::seconds(30)};
  BreakWatch* breakWatch = nullptr;
};

// What a wait for the printer looks after besides the printer and the keys:
// a spooler command's own words, which must not fill their pipe while the run
// waits for the command to read.
class PrinterWaitCompanion {
 public:
  virtual ~PrinterWaitCompanion() = default;
  // Descriptors that wake the wait when readable; -1 for an unused entry.
  virtual std::array<int, 2> watchedDescriptors() const = 0;
  // After each wake-up: takes in what came.
  virtual void tend() = 0;
};

// The run-time error for an errno reported while a byte is being delivered.
std::uint16_t deliveryErrorFor(int errorNumber);

// Writes every byte, or raises the error of the first byte that the printer
// did not take (deliveryErrorFor, or 24 for a wait that ran out or was
// broken off); the bytes before it have been delivered, and `delivered`
// (when given) counts them.
void writeWaitingForPrinter(int descriptor, std::string_view bytes, const PrinterWaitLimits& limits,
                            PrinterWaitCompanion* companion = nullptr, std::size_t* delivered = nullptr);

enum class PauseEnd { BreakKey, Writable, Other };
// One wait of at most `longest` (negative: no limit) for the descriptor (-1:
// none) to take bytes, for a key, or for the companion's descriptors.
PauseEnd pauseForPrinter(int descriptor, std::chrono::milliseconds longest,
                         const PrinterWaitLimits& limits,
                         const PrinterWaitCompanion* companion = nullptr);

}  // namespace canopex::system
