/*
 * Passes printer bytes straight to the page, keeping none; open raises a run-time error when the
 * page has no printer.
 */
#include "web/page_printer.h"

#include "runtime/run_time_error.h"
#include "web/page_bridge.h"

namespace canopex::web {

void PagePrinter::open() {
  if (canopex_page_printer_present() == 0)
    runtime::raiseRunTimeError(runtime::error::DeviceUnavailable);
}

void PagePrinter::write(std::string_view bytes) {
  canopex_page_printer_write(bytes.data(), bytes.size());
}

}  // namespace canopex::web
