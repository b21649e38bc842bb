/*
 * Keeps one process-wide handler for abandoned statements; a later registration replaces it, and
 * an empty one is skipped.
 */
#include "runtime/statement_end.h"

#include <utility>

namespace canopex {

namespace {
std::function<void()>& handler() {
  static std::function<void()> current;
  return current;
}
}  // namespace

void setStatementAbandonHandler(std::function<void()> next) { handler() = std::move(next); }

void abandonStatement() {
  if (handler()) handler()();
}

}  // namespace canopex
