// The start-up checks: the "NO87=" entry and what it writes, and the console flags.
#include "system/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "arithmetic/extended.h"
#include "system/software_arithmetic_request.h"

namespace canopex {
namespace {

TEST(SoftwareArithmeticRequest, FindsTheEntryAndItsEcho) {
  struct Case {
    std::vector<const char*> environment;
    bool requested;
    std::string echo;
  };
  const Case cases[] = {
      {{"HOME=/root", "TERM=xterm"}, false, ""},
      {{"NO87="}, true, ""},
      {{"NO87=    "}, true, ""},
      {{"NO87=   soft"}, true, "soft"},
      {{"NO87= two words "}, true, "two words "},
      {{"NO87X=1", "XNO87=1", "no87=1"}, false, ""},
      {{"PATH=/bin", "NO87=first", "NO87=second"}, true, "first"},
  };
  for (Case c : cases) {
    c.environment.push_back(nullptr);
    const auto request = findSoftwareArithmeticRequest(c.environment.data());
    EXPECT_EQ(request.requested, c.requested) << c.environment[0];
    EXPECT_EQ(request.echo, c.echo) << c.environment[0];
  }
}

// The echo the checks give; they write nothing themselves.
std::string startWith(const std::vector<const char*>& entries, RunState& state) {
  int output[2];
  EXPECT_EQ(::pipe(output), 0);
  std::vector<const char*> environment = entries;
  environment.push_back(nullptr);
  state.streams.inputDescriptor = output[0];
  state.streams.outputDescriptor = output[1];
  const std::string echo = runStartupChecks(state, environment.data());
  ::close(output[1]);
  char byte;
  EXPECT_EQ(::read(output[0], &byte, 1), 0) << "the checks wrote to standard output";
  ::close(output[0]);
  return echo;
}

TEST(StartupChecks, GiveTheEchoAndSelectTheSoftwareArithmetic) {
  RunState state;
  EXPECT_EQ(startWith({"NO87=   soft"}, state), "soft");
  EXPECT_EQ(selectedArithmetic(), ArithmeticKind::Software);
  EXPECT_FALSE(state.streams.outputIsConsole) << "a pipe is not the console";
  EXPECT_FALSE(state.streams.inputIsConsole);

  EXPECT_EQ(startWith({"NO87="}, state), "");
  EXPECT_EQ(startWith({}, state), "");
#if defined(CANOPEX_SOFT_EXTENDED)
  EXPECT_EQ(selectedArithmetic(), ArithmeticKind::Software) << "this build forces it";
#else
  EXPECT_EQ(selectedArithmetic(), hardwareArithmeticAvailable() ? ArithmeticKind::Hardware
                                                                : ArithmeticKind::Software);
#endif
}

TEST(StartupChecks, StartsWithTheTrapDisarmedAndNoError) {
  RunState state;
  state.trap.arm(800);
  state.record.number = 5;
  EXPECT_EQ(startWith({}, state), "");
  EXPECT_EQ(state.trap.state(), ErrorTrapState::Disarmed);
  EXPECT_FALSE(state.record.holdsError());
}

}  // namespace
}  // namespace canopex
