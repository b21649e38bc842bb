// Every ending of a run: what reaches the console, in which order, and the exit code.
#include "runtime/termination.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/fatal_error_report.h"

namespace canopex::runtime {
namespace {

// Writes what the console received, and brackets for every other step.
class RecordingHost : public RunHost {
 public:
  // Output and steps go into one string, so a single comparison checks both the bytes and their
  // order among the steps.
  std::string log;
  void writeDirect(std::string_view bytes) override { log += bytes; }
  void pauseBriefly() override { log += "[pause]"; }
  void discardTypeAhead() override { log += "[discard]"; }
  void waitForDirectKey() override { log += "[key]"; }
  void closeDevices() override { log += "[close]"; }
  void handBack() override { log += "[handBack]"; }
};

// The termination is built from the state and the host, and members are initialised in the order
// declared, so it must stay last.
struct EndingRun {
  RunState state;
  RecordingHost host;
  Termination termination{state, host};

  // The exit code the ending gives back for the run to return.
  template <class Ending>
  int end(Ending&& ending) {
    return ending(termination);
  }
};

// Keys typed before or during the pause are discarded before the wait, so only a later key ends
// it; the closing line end follows that key.
const std::string endPrompt = "\r\nHit any key to return to system[pause][discard][key]\r\n";

TEST(Termination, TheEndStatementShowsNoPromptEvenAfterATrappedError) {
  EndingRun run;
  run.state.trap.arm(800);
  // The armed trap takes this error and fills the record, so the empty record checked at the end
  // shows that the ending cleared it.
  run.state.trap.offerToErrorTrap(RunTimeError(68, {0x0F2C, 0x0A00}, 300), run.state.record);
  EXPECT_EQ(run.end([](Termination& t) { return t.endProgram(); }), 0);
  EXPECT_EQ(run.host.log, "[close][handBack]");
  EXPECT_FALSE(run.state.record.holdsError());
}

TEST(Termination, AFatalErrorIsReportedThenPromptedOnlyWhenBothStreamsAreTheConsole) {
  const RunTimeError error(5, {0x0F2C, 0x0000 + 0x04F2}, 220);
  const std::string report =
      "\r\nIllegal function call in line 220 of module GLEVA2   at address 0F2C:04F2\r\n";
  struct Case {
    bool input, output;
    std::string log;
  };
  const Case cases[] = {
      {true, true, report + "[close]" + endPrompt + "[handBack]"},
      {false, true, report + "[close][handBack]"},
      {true, false, report + "[close][handBack]"},
      {false, false, report + "[close][handBack]"},
  };
  for (const Case& c : cases) {
    // A new run for each case, since the log only grows and the record keeps the previous error.
    EndingRun run;
    run.state.streams.inputIsConsole = c.input;
    run.state.streams.outputIsConsole = c.output;
    EXPECT_EQ(run.end([&](Termination& t) { return t.reportFatalError(error); }), 0);
    EXPECT_EQ(run.host.log, c.log) << c.input << c.output;
    // No trap was armed or offered the error here, so the report itself must have filled the
    // record.
    EXPECT_EQ(run.state.record.line, 220);
  }
}

TEST(Termination, TheBreakStopWritesBreakWithoutLineEndsThenPrompts) {
  EndingRun run;
  EXPECT_EQ(run.end([](Termination& t) { return t.stopOnBreak(); }), 0);
  // Type-ahead is discarded twice, once before the break text and again within the prompt, with
  // the devices closed in between. The streams keep their defaults, under which the prompt
  // appears.
  EXPECT_EQ(run.host.log, "[discard]*Break*[close]" + endPrompt + "[handBack]");
}

TEST(Termination, ErrorsDuringTheEndAreNotTrapped) {
  EndingRun run;
  run.state.trap.arm(800);
  run.end([](Termination& t) { return t.terminateProgram(); });
  // Number 57 is in the range an armed trap takes, so the refusal comes from the ending alone.
  EXPECT_FALSE(run.state.trap.offerToErrorTrap(RunTimeError(57, {}, 300), run.state.record));
}

}  // namespace
}  // namespace canopex::runtime
