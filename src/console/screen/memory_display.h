#pragma once
// A display that only records what it was told: the cells, cursor and shape of
// the last present, and how often the window scrolled and the bell sounded.
// Used by tests and by runs that have no terminal at all.
#include <vector>

#include "console/screen/display.h"

namespace canopex::console {

class MemoryDisplay : public Display {
 public:
  MemoryDisplay() = default;

  void windowScrolled(int top, int bottom) override;
  void present(const ScreenState& state) override;
  void bell() override;

  const CellGrid& cells() const { return cells_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  CursorShape cursorShape() const { return shape_; }
  // The shape of every present, in order.
  const std::vector<CursorShape>& presentedShapes() const { return presentedShapes_; }
  int presentCount() const { return static_cast<int>(presentedShapes_.size()); }
  int bellCount() const { return bellCount_; }
  int scrollCount() const { return scrollCount_; }

 private:
  CellGrid cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  CursorShape shape_ = CursorShape::Hidden;
  std::vector<CursorShape> presentedShapes_;
  int bellCount_ = 0;
  int scrollCount_ = 0;
};

}  // namespace canopex::console
