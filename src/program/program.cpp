#include "program/program.h"

#include "arithmetic/extended.h"
#include "console/keys/break_key.h"
#include "console/keys/key_source.h"
#include "console/print/print_line.h"
#include "runtime/run_time_error.h"

namespace canopex {

Program::Program(Console& console, WriterSwitch& output, FormattedPrint& formatted,
                 RunState& state, Termination& termination)
    : console_(console),
      output_(output),
      formatted_(formatted),
      state_(state),
      termination_(termination) {}

int Program::run() {
  const CountingInto counting(state_.position);
  bool trapped = false;  // the trap sent the run to its target line
  for (;;) {
    try {
      if (!trapped) {
        runSizingDialogue();
        return runPrinterStage();
      }
      return runErrorHandler();
    } catch (const RunTimeError& raised) {
      // Where the run stands is where the error happened.
      const RunTimeError error = locatedAt(raised, state_.position.current());
      // The failed statement ends here: what the printer gathered goes out,
      // then back to the screen, its formatted line dropped, the arithmetic's
      // fault state cleared.
      output_.abandonStatement();
      formatted_.discard();
      resetFloatingPoint();
      if (const auto target = state_.trap.offerToErrorTrap(error, state_.record)) {
        trapped = true;  // the only target is line 800
        continue;
      }
      return termination_.reportFatalError(error);
    } catch (const BreakKeyPressed&) {
      return termination_.stopOnBreak();
    } catch (const EndOfInput&) {
      // Redirected standard input ran out during a key wait.
      return termination_.terminateProgram();
    }
  }
}

void Program::print(std::string_view text) { printLine(output_.current(), text); }

}  // namespace canopex
