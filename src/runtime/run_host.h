#pragma once
// What the end of a run needs of the console and the devices it took over.
#include <string_view>

namespace canopex::runtime {

class RunHost {
 public:
  virtual ~RunHost() = default;
  // The system's direct console output: the screen, or standard output when it
  // is redirected.
  virtual void writeDirect(std::string_view bytes) = 0;
  virtual void pauseBriefly() = 0;
  virtual void discardTypeAhead() = 0;
  // One key press, consumed and not echoed.
  virtual void waitForDirectKey() = 0;
  // Closes the printer, if it was opened, without sending anything.
  virtual void closeDevices() = 0;
  // The console, the terminal and the break setting as they were at start.
  virtual void handBack() = 0;
};

}  // namespace canopex::runtime
