#include "run/console_run_host.h"

#include "console/standard_stream_lost.h"

namespace canopex::run {

void ConsoleRunHost::writeDirect(std::string_view bytes) { console_.writeDirect(bytes); }

void ConsoleRunHost::pauseBriefly() {
  // Long enough for keys still being pressed to arrive and be discarded with
  // the rest.
  console_.flush();
  if (pause_) pause_();
}

void ConsoleRunHost::discardTypeAhead() { console_.discardTypeAhead(); }

void ConsoleRunHost::waitForDirectKey() {
  console_.flush();
  console_.readDirectKey();
}

void ConsoleRunHost::closeDevices() { printer_.close(); }

void ConsoleRunHost::handBack() {
  try {
    console_.handBack();
    console_.flush();
  } catch (const console::StandardStreamLost&) {
    // Standard output failed at the last: the run ends here anyway, the
    // stream keeps the reason and drops the rest, and the screen is shown.
    console_.flush();
  }
  if (handBackTerminal_) handBackTerminal_();
}

}  // namespace canopex::run
