#pragma once
// The printer that --printer names, as this system reaches it: a spooler
// command ("|COMMAND"), or a path (a device, a pipe, or a regular file when
// the path was named explicitly).
#include <functional>
#include <memory>
#include <string>

#include "printer/printer_device.h"
#include "system/printer_wait.h"

namespace canopex::system {

class SystemPrinter : public printer::PrinterDevice {
 public:
  // What the printer said for itself (a spooler command's own output), for
  // standard error after the run; empty for a device.
  virtual std::string messages() const { return {}; }
};

struct PrinterChoice {
  std::string name;
  // Named on the command line: a regular file may then be the printer, and is
  // created when missing. The default device is never created.
  bool named = false;
  PrinterWaitLimits limits;
  // Returns once the screen's queued bytes have gone; a terminal as printer
  // waits for it before each block (it may be the screen's own).
  std::function<void()> drainScreen;
};

std::unique_ptr<SystemPrinter> makeSystemPrinter(const PrinterChoice& choice);

}  // namespace canopex::system
