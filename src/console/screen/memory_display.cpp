/*
 * Copies what each present hands over, so later screen writes stay invisible here until the next
 * one.
 */
#include "console/screen/memory_display.h"

namespace canopex::console {

void MemoryDisplay::windowScrolled(int, int) { ++scrollCount_; }

void MemoryDisplay::present(const ScreenState& state) {
  // Indexing the view unwinds the ring: with top 5, row 20 is stored row 1.
  for (std::size_t row = 0; row < cells_.size(); ++row) cells_[row] = state.cells[row];
  cursorRow_ = state.cursorRow;
  cursorColumn_ = state.cursorColumn;
  shape_ = state.cursor;
  presentedShapes_.push_back(state.cursor);
}

void MemoryDisplay::bell() { ++bellCount_; }

}  // namespace canopex::console
