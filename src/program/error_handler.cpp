// Lines 800 to 820, the target of the error trap: the printer failed, so the
// user is told, a key is waited for, and the same report goes to the screen.
#include "program/program.h"

namespace canopex::program {

int Program::runErrorHandler() {
  at(800, [&] {
    console_.clearScreen();
    print("         * PRINTER NOT RESPONDING: DISPLAYING OUTPUT TO SCREEN * ");
  });
  at(810, [&] { print("                      HIT ANY KEY TO CONTINUE"); });
  at(820, [&] { console_.waitForKey(); });
  return writePatternReport(ReportVariant::Screen);
}

}  // namespace canopex::program
