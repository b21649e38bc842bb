#pragma once
// The page's printer: the report goes to the page as it is printed, like a
// spooler's job, and the page offers it when the run ends. With the page's
// choice "no printer" it cannot be opened, as a missing device cannot.
#include "printer/printer_device.h"

namespace canopex::web {

class PagePrinter final : public printer::PrinterDevice {
 public:
  void open() override;
  void write(std::string_view bytes) override;
  void close() override {}
};

}  // namespace canopex::web
