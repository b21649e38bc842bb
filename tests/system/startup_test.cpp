// The start-up checks: the "NO87=" entry and what it writes, and the console flags.
#include "system/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "system/software_arithmetic_request.h"

namespace canopex::system {
namespace {

TEST(SoftwareArithmeticRequest, FindsTheEntryAndItsEcho) {
  struct Case {
    std::vector<const char*> environment;
    bool requested;
    std::string echo;
  };
  // Blanks right after the equals sign are skipped and later ones kept, so "NO87= two words "
  // echoes "two words " with its last blank. An entry with nothing but blanks is still a request.
  // The name must match whole and in case, and of two entries the first one counts.
  const Case cases[] = {
      {{"HOME=/root", "TERM=xterm"}, false, ""},
      {{"NO87="}, true, ""},
      {{"NO87=    "}, true, ""},
      {{"NO87=   soft"}, true, "soft"},
      {{"NO87= two words "}, true, "two words "},
      {{"NO87X=1", "XNO87=1", "no87=1"}, false, ""},
      {{"PATH=/bin", "NO87=first", "NO87=second"}, true, "first"},
  };
  // Each case is copied because the table is const and the list still needs the null pointer that
  // ends an environment.
  for (Case c : cases) {
    c.environment.push_back(nullptr);
    const auto request = findSoftwareArithmeticRequest(c.environment.data());
    EXPECT_EQ(request.requested, c.requested) << c.environment[0];
    EXPECT_EQ(request.echo, c.echo) << c.environment[0];
  }
}

// The request the checks give; they write nothing themselves.
SoftwareArithmeticRequest startWith(const std::vector<const char*>& entries,
                                    runtime::RunState& state) {
  int output[2];
  EXPECT_EQ(::pipe(output), 0);
  std::vector<const char*> environment = entries;
  environment.push_back(nullptr);
  state.streams.inputDescriptor = output[0];
  state.streams.outputDescriptor = output[1];
  // Both descriptors must be in the state before this call, since the checks set the console flags
  // from them.
  const SoftwareArithmeticRequest request = runStartupChecks(state, environment.data());
  ::close(output[1]);
  // The write end has to be closed by now: with it open, reading an empty pipe would block instead
  // of returning 0. A single byte written by the checks would make this 1.
  char byte;
  EXPECT_EQ(::read(output[0], &byte, 1), 0) << "the checks wrote to standard output";
  ::close(output[0]);
  return request;
}

TEST(StartupChecks, GiveTheSoftwareArithmeticRequestAndItsEcho) {
  runtime::RunState state;
  const SoftwareArithmeticRequest soft = startWith({"NO87=   soft"}, state);
  EXPECT_TRUE(soft.requested);
  EXPECT_EQ(soft.echo, "soft");
  EXPECT_FALSE(state.streams.outputIsConsole) << "a pipe is not the console";
  EXPECT_FALSE(state.streams.inputIsConsole);

  const SoftwareArithmeticRequest blank = startWith({"NO87="}, state);
  EXPECT_TRUE(blank.requested);
  EXPECT_EQ(blank.echo, "");
  const SoftwareArithmeticRequest none = startWith({}, state);
  EXPECT_FALSE(none.requested);
  EXPECT_EQ(none.echo, "");
}

TEST(StartupChecks, StartsWithTheTrapDisarmedAndNoError) {
  runtime::RunState state;
  // An armed trap and a pending error are put in first, so the expectations below hold only if the
  // checks clear both.
  state.trap.arm(800);
  state.record.number = 5;
  EXPECT_FALSE(startWith({}, state).requested);
  EXPECT_FALSE(state.record.holdsError());
  EXPECT_FALSE(state.trap.offerToErrorTrap(runtime::RunTimeError(5), state.record)) << "disarmed";
}

}  // namespace
}  // namespace canopex::system
