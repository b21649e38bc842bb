// The error trap's states: what it takes, what it declines, what it records.
#include "runtime/error_trap.h"

#include <gtest/gtest.h>

namespace canopex::runtime {
namespace {

// Every error built here shares one code position, which a later test compares with the record;
// the default line serves cases where the line is not checked.
RunTimeError errorNumber(std::uint16_t number, LineNumber line = 410) {
  return RunTimeError(number, CodePosition{0x0F2C, 0x0A52}, line);
}

TEST(ErrorTrap, DisarmedDeclinesAndRecordsNothing) {
  ErrorTrap trap;
  ErrorRecord record;
  EXPECT_FALSE(trap.offerToErrorTrap(errorNumber(5, 220), record));
  EXPECT_FALSE(record.holdsError());
  // The same trap, record and error are used again, so the refusal above came from the disarmed
  // state and did not itself use up the trap.
  trap.arm(800);
  EXPECT_TRUE(trap.offerToErrorTrap(errorNumber(5, 220), record)) << "still disarmed, not handling";
}

TEST(ErrorTrap, ArmingRecordsTheTargetOnly) {
  ErrorTrap trap;
  ErrorRecord record;
  trap.arm(292);
  trap.arm(800);
  EXPECT_EQ(trap.offerToErrorTrap(errorNumber(68, 300), record), LineNumber{800});
  // The trap took an error just above and is now handling it; arming again changes where it would
  // go, not whether it takes one.
  trap.arm(292);
  EXPECT_FALSE(trap.offerToErrorTrap(errorNumber(68, 300), record)) << "arming leaves Handling";
}

TEST(ErrorTrap, ArmedTakesTheFirstErrorThenDeclinesEveryOther) {
  ErrorTrap trap;
  ErrorRecord record;
  trap.arm(800);
  const auto target = trap.offerToErrorTrap(errorNumber(68, 300), record);
  ASSERT_TRUE(target);
  EXPECT_EQ(*target, 800);
  EXPECT_EQ(record.number, 68);
  EXPECT_EQ(record.line, 300);
  EXPECT_EQ(record.position, (CodePosition{0x0F2C, 0x0A52}));

  // Had the declined error been recorded, the line would now read 610 instead of 300.
  EXPECT_FALSE(trap.offerToErrorTrap(errorNumber(11, 610), record));
  EXPECT_EQ(record.line, 300) << "a declined error leaves the record to the fatal report";
}

TEST(ErrorTrap, OnlyProgramErrorsAreTaken) {
  struct Case {
    std::uint16_t number;
    bool taken;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{255, true}, Case{256, false}}) {
    // Each case needs a fresh trap: after number 1 is taken, the same trap would decline 255 as
    // well, whatever its number.
    ErrorTrap trap;
    ErrorRecord record;
    trap.arm(800);
    EXPECT_EQ(trap.offerToErrorTrap(errorNumber(c.number), record).has_value(), c.taken)
        << c.number;
  }
}

TEST(ErrorTrap, NothingIsTakenOnceTheRunIsEnding) {
  ErrorTrap trap;
  ErrorRecord record;
  trap.arm(800);
  trap.closeForTermination();
  EXPECT_FALSE(trap.offerToErrorTrap(errorNumber(57), record));
  trap.arm(800);
  EXPECT_FALSE(trap.offerToErrorTrap(errorNumber(57), record)) << "arming again does not reopen it";
  EXPECT_FALSE(record.holdsError());
}

}  // namespace
}  // namespace canopex::runtime
