/*
 * Brings every ending of a run through one sequence. Each ending first sets or empties the error
 * record, because terminateProgram reads that record to decide on the end prompt.
 */
#include "runtime/termination.h"

#include "runtime/fatal_error_report.h"

namespace canopex::runtime {

int Termination::terminateProgram() {
  state_.trap.closeForTermination();
  host_.closeDevices();
  if (state_.record.holdsError() && state_.streams.inputIsConsole &&
      state_.streams.outputIsConsole) {
    endPrompt();
  }
  // Comes last, since the prompt still writes to the console and reads a key from it.
  host_.handBack();
  return 0;
}

void Termination::endPrompt() {
  host_.writeDirect("\r\n");
  host_.writeDirect(endPromptText);
  // The pause comes before the discard so that late keys are dropped too and cannot answer the
  // prompt.
  host_.pauseBriefly();
  host_.discardTypeAhead();
  host_.waitForDirectKey();
  host_.writeDirect("\r\n");
}

int Termination::reportFatalError(const RunTimeError& error) {
  state_.record.number = error.number();
  state_.record.position = error.position();
  state_.record.line = error.line();
  host_.writeDirect(fatalErrorReport(state_.record));
  return terminateProgram();
}

int Termination::stopOnBreak() {
  host_.discardTypeAhead();
  state_.record.breakStop = true;
  host_.writeDirect("*Break*");
  return terminateProgram();
}

int Termination::endProgram() {
  state_.record.empty();
  return terminateProgram();
}

}  // namespace canopex::runtime
