/*
 * Keeps a copy of the last presented screen state, logs each presented cursor shape in order, and
 * counts scrolls and bells.
 */
#include "console/screen/memory_display.h"

namespace canopex {

void MemoryDisplay::windowScrolled(int, int) { ++scrollCount_; }

void MemoryDisplay::present(const ScreenState& state) {
  cells_ = state.cells;
  cursorRow_ = state.cursorRow;
  cursorColumn_ = state.cursorColumn;
  shape_ = state.cursor;
  presentedShapes_.push_back(state.cursor);
}

void MemoryDisplay::bell() { ++bellCount_; }

}  // namespace canopex
