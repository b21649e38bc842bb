#pragma once
// The 25 x 80 cells of the screen with their cursor. Text goes to the cursor,
// which moves to the next row after column 80 (column 81 means that move is
// still pending); rows 1 to 24 form the text window that scrolls, row 25 holds
// the key labels and is written only by the label display and clearScreen.
// Text never leaves the window unseen: before a scroll would push out a row
// written since the last present, the screen is presented, so that a display
// with a history (a terminal's scrollback) receives every line.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen/display.h"

namespace canopex::console {

inline constexpr int windowTop = 1;
inline constexpr int windowBottom = screenRows - 1;  // 24
inline constexpr int pendingColumn = screenColumns + 1;  // 81

class ConsoleScreen {
 public:
  // The cursor is taken over where it is found; one on row 25 is placed on row
  // 24 and the window scrolls once at the first screen operation.
  explicit ConsoleScreen(Display& display, int startRow = 1, int startColumn = 1);

  void writeChar(std::uint8_t character);
  // The same as writeChar for each byte, a row's part at a time.
  void writeText(std::string_view text);
  void endLine();
  // Down one row (scrolling at the bottom of the window), keeping the column.
  void lineFeed();
  void clearScreen();

  bool keyLabelsShown() const { return keyLabelsShown_; }
  void setKeyLabelsShown(bool shown);  // redraws row 25 at once

  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  void setCursor(int row, int column);

  CursorShape cursorShape() const { return shape_; }
  void setCursorShape(CursorShape shape) { shape_ = shape; }

  // Times the window has scrolled: lets a caller follow text that moved up.
  // The scroll owed by a cursor found on row 25 is not counted.
  long scrollCount() const { return scrollCount_; }

  ScreenRows cells() const { return {cells_.data(), &top_}; }
  const Cell& cell(int row, int column) const { return cells()[static_cast<std::size_t>(row - 1)][column - 1]; }
  // The characters of one row, for tests and diagnostics.
  std::string rowText(int row) const;

  // Hands the cells, cursor and shape to the display; the bell goes straight to it.
  void present();
  void bell();
  // Presents made so far, by anyone, apart from those made only so that text
  // does not leave the window unseen: lets a caller tell that the screen was shown.
  long presentCount() const { return presentCount_; }

 private:
  void present(bool deferrable);
  void makePendingScroll();
  void scrollWindow();
  void drawKeyLabels();
  CellRow& rowAt(int number) {
    const auto index = static_cast<std::size_t>(number - 1);
    if (index >= ScreenRows::windowRows) return cells_[index];
    const std::size_t at = top_ + index;
    return cells_[at >= ScreenRows::windowRows ? at - ScreenRows::windowRows : at];
  }

  Display& display_;
  // The text window as a ring from row top_ (a scroll moves top_), then row 25.
  CellGrid cells_{};
  std::size_t top_ = 0;
  int row_;
  int column_;
  bool scrollPending_ = false;
  bool keyLabelsShown_ = false;
  CursorShape shape_ = CursorShape::Hidden;
  long scrollCount_ = 0;
  long presentCount_ = 0;
  // The highest row written since the last present (it moves up as the window
  // scrolls); noRowUnshown when every written row has been presented.
  static constexpr int noRowUnshown = screenRows + 1;
  int firstUnshownRow_ = noRowUnshown;
  bool presentedOnce_ = false;
};

}  // namespace canopex::console
