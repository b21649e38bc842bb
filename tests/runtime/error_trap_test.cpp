// The error trap's states: what it takes, what it declines, what it records.
#include "runtime/error_trap.h"

#include <gtest/gtest.h>

namespace canopex {
namespace {

RunTimeError errorNumber(std::uint16_t number, LineNumber line = 410) {
  return RunTimeError(number, CodePosition{0x0F2C, 0x0A52}, line);
}

TEST(ErrorTrap, DisarmedDeclinesAndRecordsNothing) {
  ErrorTrap trap;
  ErrorRecord record;
  EXPECT_FALSE(trap.offerToErrorTrap(errorNumber(5, 220), record));
  EXPECT_EQ(trap.state(), ErrorTrapState::Disarmed);
  EXPECT_FALSE(record.holdsError());
}

TEST(ErrorTrap, ArmingRecordsTheTargetOnly) {
  ErrorTrap trap;
  trap.arm(800);
  EXPECT_EQ(trap.state(), ErrorTrapState::Armed);
  EXPECT_EQ(trap.target(), LineNumber{800});
}

TEST(ErrorTrap, ArmedTakesTheFirstErrorThenDeclinesEveryOther) {
  ErrorTrap trap;
  ErrorRecord record;
  trap.arm(800);
  const auto target = trap.offerToErrorTrap(errorNumber(68, 300), record);
  ASSERT_TRUE(target);
  EXPECT_EQ(*target, 800);
  EXPECT_EQ(trap.state(), ErrorTrapState::Handling);
  EXPECT_EQ(record.number, 68);
  EXPECT_EQ(record.line, 300);
  EXPECT_EQ(record.position, (CodePosition{0x0F2C, 0x0A52}));

  EXPECT_FALSE(trap.offerToErrorTrap(errorNumber(11, 610), record));
  EXPECT_EQ(trap.state(), ErrorTrapState::Handling);
  EXPECT_EQ(record.line, 300) << "a declined error leaves the record to the fatal report";
}

TEST(ErrorTrap, OnlyProgramErrorsAreTaken) {
  struct Case {
    std::uint16_t number;
    bool taken;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{255, true}, Case{256, false}}) {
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
  EXPECT_EQ(trap.state(), ErrorTrapState::Armed);
}

}  // namespace
}  // namespace canopex
