#pragma once
// Ending the process: the last step of every run. Tests put a recorder here
// whose end throws instead of exiting.
#include <cstdlib>

namespace canopex {

class ProcessEnd {
 public:
  virtual ~ProcessEnd() = default;
  [[noreturn]] void exitProcess(int code) {
    end(code);
    std::abort();  // an end that came back is a broken end
  }

 protected:
  virtual void end(int code) = 0;
};

// The real one: flushes the C streams and exits with the code.
ProcessEnd& systemProcessEnd();

}  // namespace canopex
