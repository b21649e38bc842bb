// Line 292 onwards: the report goes to the printer under the error trap; any
// error while it prints leads to line 800 (program/error_handler.cpp).
#include "program/program.h"

namespace canopex::program {

int Program::runPrinterStage() {
  at(292, [&] { state_.trap.arm(800); });
  // A printer may keep the run waiting: what the dialogue wrote is shown first.
  console_.flush();
  return writePatternReport(ReportVariant::Printer);
}

}  // namespace canopex::program
