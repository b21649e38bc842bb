/*
 * Chooses the printer's class by the first character of its name; an empty name goes to the
 * device.
 */
#include "system/system_printer.h"

#include "system/posix_printer_device.h"
#include "system/spooler_command_printer.h"

namespace canopex::system {

std::unique_ptr<SystemPrinter> makeSystemPrinter(const PrinterChoice& choice) {
  // "|lp -d X" runs as "lp -d X".
  if (choice.name.starts_with('|')) {
    return std::make_unique<SpoolerCommandPrinter>(choice.name.substr(1), choice.limits);
  }
  return std::make_unique<PosixPrinterDevice>(choice.name, choice.named, choice.limits, choice.drainScreen);
}

}  // namespace canopex::system
