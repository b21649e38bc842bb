#pragma once
// layer: console
// A byte sink for tests: what was written, and what had been flushed.
#include <string>
#include <string_view>

#include "console/print/byte_sink.h"

namespace canopex::testing_support {

class RecordingSink : public console::ByteSink {
 public:
  void write(std::string_view bytes) override { written.append(bytes); }
  void flush() override {
    flushed = written;
    ++flushes;
  }
  std::string written;
  std::string flushed;
  int flushes = 0;
};

}  // namespace canopex::testing_support
