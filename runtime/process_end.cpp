/*
 * Supplies the ProcessEnd that exits through std::exit, as one shared instance built at first use.
 */
#include "runtime/process_end.h"

#include <cstdlib>

namespace canopex {

namespace {
class SystemProcessEnd final : public ProcessEnd {
 public:
  void end(int code) override { std::exit(code); }
};
}  // namespace

ProcessEnd& systemProcessEnd() {
  static SystemProcessEnd instance;
  return instance;
}

}  // namespace canopex
