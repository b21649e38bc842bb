// Line 292 onwards: the report goes to the printer under the error trap; any
// error while it prints leads to line 800, which tells the user, waits for a
// key and writes the same report on the screen.
#include "program/program.h"

namespace canopex {

int Program::runPrinterStage() {
  at(292, [&] { state_.trap.arm(800); });
  // A printer may keep the run waiting: what the dialogue wrote is shown first.
  console_.flush();
  return writePatternReport(ReportVariant::Printer);
}

int Program::runErrorHandler() {
  at(800, [&] {
    console_.clearScreen();
    print("         * PRINTER NOT RESPONDING: DISPLAYING OUTPUT TO SCREEN * ");
  });
  at(810, [&] { print("                      HIT ANY KEY TO CONTINUE"); });
  at(820, [&] { console_.waitForKey(); });
  return writePatternReport(ReportVariant::Screen);
}

}  // namespace canopex
