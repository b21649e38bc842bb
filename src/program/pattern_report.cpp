// The cutting data of one gore, on the printer (lines 300 to 460) or on the
// screen (lines 500 to 660). Each printer statement selects the printer first,
// before any of its values is computed.
#include "program/gore_half_width.h"
#include "program/program.h"
#include "program/sizing_model.h"
#include "arithmetic/extended.h"

namespace canopex::program {

namespace {
constexpr arithmetic::Single zero = arithmetic::singleFromBits(0x00000000);
}  // namespace

int Program::writePatternReport(ReportVariant variant) {
  const bool printer = variant == ReportVariant::Printer;
  // The screen variant's lines stand 200 above the printer's.
  const auto line = [&](int printerLine) {
    return static_cast<runtime::LineNumber>(printer ? printerLine : printerLine + 200);
  };
  const auto toPrinter = [&] {
    if (printer) output_.selectPrinter();
  };

  at(line(300), [&] {
    if (!printer) {
      console_.clearScreen();
      print("");
      print("");
    }
    toPrinter();
    printUsing("Parachute diameter: ### cm", [&] { return data_.diameter; });
  });
  at(line(310), [&] {
    toPrinter();
    printUsing("No. of gores:        ##", [&] { return data_.gores; });
  });
  at(line(320), [&] {
    toPrinter();
    printUsing(
        "Shroud lines: ### - ### cm    ", [&] { return shortestShroudLine(data_.diameter); },
        [&] { return longestShroudLine(data_.diameter); });
  });
  at(line(330), [&] {
    toPrinter();
    print("");
  });
  at(line(340), [&] {
    toPrinter();
    print("Rate of descent         Fauna weight");
  });
  at(line(350), [&] {
    toPrinter();
    printUsing("Slow                     #### gram",
               [&] { return weightForDiameter(data_.diameter, DescentRate::Slow); });
  });
  at(line(360), [&] {
    toPrinter();
    printUsing("Medium                   #### gram",
               [&] { return weightForDiameter(data_.diameter, DescentRate::Medium); });
  });
  at(line(370), [&] {
    toPrinter();
    printUsing("Fast                     #### gram",
               [&] { return weightForDiameter(data_.diameter, DescentRate::Fast); });
  });
  at(line(380), [&] {
    toPrinter();
    print("");
  });
  at(line(390), [&] { data_.x = arithmetic::storeSingle(arithmetic::load(zero)); });
  for (;;) {
    bool pointBelowApex = false;
    at(line(400), [&] {
      pointBelowApex = arithmetic::compareLess(arithmetic::load(data_.x), pointLoopLimit(data_));
    });
    if (!pointBelowApex) break;
    at(line(410), [&] { data_.y = goreHalfWidth(data_); });
    at(line(420), [&] {
      toPrinter();
      printUsing(" x = ###.# cm,  y = ###.# cm", [&] { return data_.x; }, [&] { return data_.y; });
    });
    at(line(430), [&] { moveToNextPoint(data_); });
    at(line(440), [] {});  // back to the loop test
  }
  at(line(450), [&] {
    toPrinter();
    printUsing(" x = ###.# cm,  y =   0.0 cm",
               [&] { return arithmetic::storeSingle(pointLoopLimit(data_)); });
  });
  // The end statement: the printer gets its last bytes and a spooler command
  // is waited for, still under the trap.
  at(line(460), [&] {
    if (printer) output_.finishPrinter();
  });
  const int exitCode = termination_.endProgram();
  reportCompleted_ = true;
  return exitCode;
}

}  // namespace canopex::program
