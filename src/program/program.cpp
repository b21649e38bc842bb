#include "program/program.h"

#include "arithmetic/extended.h"
#include "console/keys/break_key.h"
#include "console/keys/key_source.h"
#include "console/print/print_line.h"
#include "runtime/run_time_error.h"

namespace canopex::program {

Program::Program(console::Console& console, printer::WriterSwitch& output,
                 console::FormattedPrint& formatted, runtime::RunState& state,
                 runtime::Termination& termination)
    : console_(console),
      output_(output),
      formatted_(formatted),
      state_(state),
      termination_(termination) {}

int Program::run() {
  const runtime::CountingInto counting(state_.position);
  bool trapped = false;  // the trap sent the run to its target line
  for (;;) {
    try {
      if (!trapped) {
        runSizingDialogue();
        return runPrinterStage();
      }
      return runErrorHandler();
    } catch (const runtime::RunTimeError& raised) {
      // Where the run stands is where the error happened.
      const runtime::RunTimeError error = runtime::locatedAt(raised, state_.position.current());
      // The failed statement ends here: what the printer gathered goes out,
      // then back to the screen, its formatted line dropped, the arithmetic's
      // fault state cleared.
      output_.abandonStatement();
      formatted_.discard();
      arithmetic::resetFloatingPoint();
      if (const auto target = state_.trap.offerToErrorTrap(error, state_.record)) {
        trapped = true;  // the only target is line 800
        continue;
      }
      return termination_.reportFatalError(error);
    } catch (const console::BreakKeyPressed&) {
      return termination_.stopOnBreak();
    } catch (const console::EndOfInput&) {
      // Redirected standard input ran out during a key wait.
      return termination_.terminateProgram();
    }
  }
}

void Program::print(std::string_view text) { console::printLine(output_.current(), text); }

}  // namespace canopex::program
