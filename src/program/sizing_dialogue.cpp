// Lines 10 to 290: the intro screen, the weight, the diameter table, and the
// diameter, gores and spacing of the canopy to be cut.
#include "program/program.h"
#include "program/sizing_model.h"

namespace canopex::program {

namespace {
// Given as bits to fix the exact Single, which lies eleven steps below the one nearest to pi,
// 0x40490FDB.
constexpr arithmetic::Single piConstant = arithmetic::singleFromBits(0x40490FD0);  // 3.14159
}  // namespace

void Program::runSizingDialogue() {
  at(10, [&] {
    console_.clearScreen();
    print("");
    print("");
    print("     CANOPEX");
  });
  at(20, [&] { print("     The CANOPEX developers <canopex@example.org>, 22 December 2026"); });
  at(30, [&] { print("     "); });
  at(40, [&] { print("     This program calculates the data for making a 1/2 parachute"); });
  at(50, [&] { print("     (hemisphere-type) gore. The data does NOT include seam-allowance,"); });
  at(60, [&] { print("     or the vent hole at the top of the chute. Suggestion: 5 mm seam-"); });
  at(70, [&] { print("     allowance at the sides for a single fold seam, and 10 mm seam-"); });
  at(80, [&] { print("     allowance at the base for a double fold seam."); });
  at(90, [&] { print("     The program is made to supplement the para-fauna section in the"); });
  at(100, [&] { print("     book Kites A Practical Handbook by Orvandel & Brisquet or"); });
  at(110, [&] { print("     The Big Book of Parachuting Teddy Bears by Tamsarel & Quillon"); });
  at(120, [&] { print("     Ombrey, and some of the data is taken from Kites, ..."); });
  at(130, [&] { print("     For detailed instruction on how to make parachutes for teddy"); });
  at(140, [&] { print("     bears or other stuffed fauna see the mentioned books."); });
  at(142, [&] { console_.waitForKey(); });
  at(145, [&] {
    console_.clearScreen();
    print("");
    print("");
    print("");
  });
  // Needed before the report: with pi still 0 the loop limit would be 0 and no point would be
  // printed.
  at(150, [&] { data_.pi = piConstant; });
  at(160, [&] { data_.weight = console_.readSingle("Fauna weight (gram) "); });
  at(170, [&] { print(""); });
  at(180, [&] { print("Rate of descent          Chute dia."); });
  // Lines 190 to 210 hold no statements.
  at(220, [&] {
    // The diameter is computed after the formatted line has begun, so an error in it leaves a
    // begun line, which run() discards.
    printUsing("Slow                       ### cm",
               [&] { return diameterForWeight(data_.weight, DescentRate::Slow); });
  });
  at(230, [&] {
    printUsing("Medium                     ### cm",
               [&] { return diameterForWeight(data_.weight, DescentRate::Medium); });
  });
  at(240, [&] {
    printUsing("Fast                       ### cm",
               [&] { return diameterForWeight(data_.weight, DescentRate::Fast); });
  });
  at(250, [&] { print(""); });
  // The table's diameters are not stored, so this entry alone sets the canopy's size, and the
  // report works the weights back from it.
  at(260, [&] { data_.diameter = console_.readSingle("Diameter (cm) "); });
  at(270, [&] { data_.gores = console_.readSingle("No. gores "); });
  // With diameter 100, a spacing of 10 gives points at 0 to 70, eight in all, before the apex
  // line. A spacing of 0 raises an error in moveToNextPoint after the first point.
  at(280, [&] { data_.spacing = console_.readSingle("Distance between data-points (cm) "); });
  at(290, [&] { print(""); });
}

}  // namespace canopex::program
